// The three commands of resver. Each prints its answer to `out`; exceptions the library raises pass to
// the caller.
#pragma once

#include <ostream>

#include "tools/resver/command_line.h"

namespace resver {

// 1, 0 or -1: the export's own answer for the two arguments as given.
void RunCompare(const CommandLine& line, std::ostream& out);

// The version the probe reads, in UTF-8.
void RunVersion(const CommandLine& line, std::ostream& out);

// Everything the library sees in the package, for a person or (--json) as JSON.
void RunInspect(const CommandLine& line, std::ostream& out);

}  // namespace resver
