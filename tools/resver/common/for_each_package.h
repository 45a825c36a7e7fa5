// The commands that take several packages run one package at a time: a failure with one is reported and
// the rest still run.
#pragma once

#include <exception>

#include "tools/resver/command_line.h"
#include "tools/resver/common/failure_report.h"
#include "tools/resver/files/resver_io.h"

namespace resver {

// Runs `each` for every package; a failure with one is reported as `doing` the package, and the rest still
// run. Returns 1 when any package failed or `each` returned 1.
template <class Each>
int ForEachPackage(const CommandLine& line, ResverIo& io, const char* doing, Each each) {
    int status = 0;
    for (const char* package : line.packages) {
        try {
            if (each(package) != 0) status = 1;
        } catch (...) {
            status = ReportFailure(std::current_exception(), doing + ShownArgument(package), io.err);
        }
    }
    return status;
}

}  // namespace resver
