// The commands of resver. Each returns its exit status (0 or 1) and writes its answer to io.out and its
// notes to io.err; exceptions the library raises pass to the caller, and so do the refusals of the writing
// commands, as std::runtime_error with the reason. The commands that take several packages report a
// failure with one package on io.err and go on with the next.
#pragma once

#include "tools/resver/command_line.h"
#include "tools/resver/files/resver_io.h"

namespace resver {

// --version: "resver (OskResourceVersionControl) X.Y.Z", the version of the library resver is built from.
int RunLibraryVersion(ResverIo& io);

// 1, 0 or -1, as the export answers; warns about an odd VERSION and notes a package version that is the
// default 0.0.0. With --strict such a package makes the status 1.
int RunCompare(const CommandLine& line, ResverIo& io);

// 0 when the relation holds between the two versions, 1 when not; prints nothing.
int RunCompareVersions(const CommandLine& line, ResverIo& io);

// The version the probe reads from each package, in UTF-8; with several packages each line begins with the
// package's name and ": ". Notes a version that is the default 0.0.0; --strict makes it status 1.
int RunVersion(const CommandLine& line, ResverIo& io);

// Nothing on standard output; each problem of each package on io.err as FILE:LINE:COLUMN: or FILE: and the
// sentence. 0 when every package loads and its root has a Version attribute of its own, 1 otherwise.
int RunCheck(const CommandLine& line, ResverIo& io);

// Everything the library sees in each package, for a person or (--json) as one JSON object per line.
int RunInspect(const CommandLine& line, ResverIo& io);

// Loads the text package as the probe loads a text package and writes its element tree as a binary
// package, whole or not at all. Refuses a binary input, a text that does not load (with the load's
// message) and a string too long for the binary form (naming the element).
int RunPack(const CommandLine& line, ResverIo& io);

// Writes a binary package's element tree as a text package that pack turns back into the same tree, and a
// package pack wrote into the same bytes; refuses what the text form cannot carry, naming the element.
int RunUnpack(const CommandLine& line, ResverIo& io);

// Changes the root's Version value in place (through FileReplacement), or, for "-", writes the changed
// package to standard output; the result is read back and must differ from the package in that value alone.
int RunSetVersion(const CommandLine& line, ResverIo& io);

}  // namespace resver
