// Runs resver in-process on string streams and keeps what it printed and its exit status.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/argument_list.h"
#include "tools/resver/run_resver.h"

struct ResverOutcome {
    int status;
    std::string out;
    std::string err;
};

inline ResverOutcome RunResverWith(const std::vector<std::string>& arguments) {
    ArgumentList list(arguments);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunResver(list.Count(), list.Values(), out, err);
    return {status, out.str(), err.str()};
}
