// The command line of resver, taken apart without acting on it.
#pragma once

#include <string>

namespace resver {

enum class Command { Help, Compare, Version, Inspect };

struct CommandLine {
    Command command = Command::Help;
    bool json = false;
    // Point into argv: compare must hand the export's converter the exact bytes it was given.
    const char* version = nullptr;
    const char* package = nullptr;
};

// False on bad usage, with a one-line reason in `problem`. --help or -h anywhere before "--" asks for
// help whatever else is there; "--" ends the options, so a VERSION such as -1 can follow it.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine* parsed, std::string* problem);

}  // namespace resver
