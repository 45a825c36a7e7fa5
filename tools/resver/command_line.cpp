// The command line of resver, taken apart without acting on it.
#include "tools/resver/command_line.h"

#include <cstring>
#include <vector>

namespace resver {

namespace {

struct CommandShape {
    const char* name;
    Command command;
    std::size_t operandCount;
    const char* operands;
};

constexpr CommandShape kCommands[] = {
    {"compare", Command::Compare, 2, "VERSION PACKAGE"},
    {"version", Command::Version, 1, "PACKAGE"},
    {"inspect", Command::Inspect, 1, "[--json] PACKAGE"},
    {"pack", Command::Pack, 2, "TEXT_PACKAGE BINARY_PACKAGE"},
};

bool IsHelp(const char* argument) {
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

bool LooksLikeOption(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, CommandLine* parsed, std::string* problem) {
    *parsed = CommandLine{};
    bool wantsVersion = false;
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (IsHelp(argv[i])) return true;
        if (std::strcmp(argv[i], "--version") == 0) wantsVersion = true;
    }
    if (wantsVersion) {
        parsed->command = Command::LibraryVersion;
        return true;
    }

    std::vector<const char*> operands;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!optionsEnded && std::strcmp(argument, "--") == 0) {
            optionsEnded = true;
        } else if (!optionsEnded && std::strcmp(argument, "--json") == 0) {
            parsed->json = true;
        } else if (!optionsEnded && LooksLikeOption(argument)) {
            *problem = std::string("unknown option '") + argument +
                       "' (a VERSION or PACKAGE that begins with '-' goes after --)";
            return false;
        } else {
            operands.push_back(argument);
        }
    }

    if (operands.empty()) {
        *problem = "no command given";
        return false;
    }
    const CommandShape* shape = nullptr;
    for (const CommandShape& candidate : kCommands) {
        if (std::strcmp(operands[0], candidate.name) == 0) shape = &candidate;
    }
    if (shape == nullptr) {
        *problem = std::string("unknown command '") + operands[0] + "'";
        return false;
    }
    if (operands.size() - 1 != shape->operandCount) {
        *problem = std::string(shape->name) + " takes " + shape->operands + ", but " +
                   std::to_string(operands.size() - 1) + " argument(s) were given";
        return false;
    }
    if (parsed->json && shape->command != Command::Inspect) {
        *problem = std::string("--json applies to inspect only, not to ") + shape->name;
        return false;
    }

    parsed->command = shape->command;
    if (shape->command == Command::Compare) {
        parsed->version = operands[1];
        parsed->package = operands[2];
    } else if (shape->command == Command::Pack) {
        parsed->package = operands[1];
        parsed->target = operands[2];
    } else {
        parsed->package = operands[1];
    }
    return true;
}

}  // namespace resver
