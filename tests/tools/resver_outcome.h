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

// `standardInput` is what a "-" argument reads.
inline ResverOutcome RunResverWith(const std::vector<std::string>& arguments, const std::string& standardInput = "") {
    ArgumentList list(arguments);
    std::istringstream in(standardInput);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunResver(list.Count(), list.Values(), in, out, err);
    return {status, out.str(), err.str()};
}
