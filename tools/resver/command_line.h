// The command line of resver, taken apart without acting on it.
#pragma once

#include <string>

namespace resver {

enum class Command { Help, LibraryVersion, Compare, Version, Inspect, Pack };

struct CommandLine {
    Command command = Command::Help;
    bool json = false;
    // Point into argv: compare must hand the export's converter the exact bytes it was given.
    const char* version = nullptr;
    const char* package = nullptr;
    // pack's BINARY_PACKAGE; `package` is then its TEXT_PACKAGE.
    const char* target = nullptr;
};

// False on bad usage, with a one-line reason in `problem`. --help or -h anywhere before "--" asks for
// help whatever else is there, and --version, when there is no --help, for the version; "--" ends the
// options, so a VERSION such as -1 can follow it.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine* parsed, std::string* problem);

}  // namespace resver
