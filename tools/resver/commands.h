// The commands of resver. Each prints its answer to `out`; exceptions the library raises pass to the
// caller, and so do the refusals of pack, as std::runtime_error with the reason.
#pragma once

#include <ostream>

#include "tools/resver/command_line.h"

namespace resver {

// --version: "resver (OskResourceVersionControl) X.Y.Z", the version of the library resver is built from.
void RunLibraryVersion(std::ostream& out);

// 1, 0 or -1: the export's own answer for the two arguments as given.
void RunCompare(const CommandLine& line, std::ostream& out);

// The version the probe reads, in UTF-8.
void RunVersion(const CommandLine& line, std::ostream& out);

// Everything the library sees in the package, for a person or (--json) as JSON.
void RunInspect(const CommandLine& line, std::ostream& out);

// Loads the text package as the probe loads a text package and writes its element tree as a binary
// package, whole or not at all; prints nothing. Refuses a binary input, a text that does not load (with the
// load's message) and a string too long for the binary form (naming the element).
void RunPack(const CommandLine& line);

}  // namespace resver
