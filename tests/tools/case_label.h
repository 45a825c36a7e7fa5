// Names each case of a parameterized test after its `label`, so a failure says which row broke.
#pragma once

#include <string>

#include <gtest/gtest.h>

struct CaseLabel {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& row) const {
        return row.param.label;
    }
};
