// The command line of resver, taken apart without acting on it.
#include "tools/resver/command_line.h"

#include <cstring>

namespace resver {

namespace {

// Which options a command accepts.
enum OptionBits : unsigned { kJson = 1, kStrict = 2, kEncoding = 4 };

// One row per command. `name` is matched exactly against the first operand. `fewestOperands` and
// `mostOperands` bound the operands after it, and `mostOperands` is checked only when
// `moreAllowed` is false. `operands` is the usage text quoted in the count error, and `options` is
// the mask of OptionBits the command accepts.
struct CommandShape {
    const char* name;
    Command command;
    std::size_t fewestOperands;
    bool moreAllowed;  // any number beyond the fewest
    std::size_t mostOperands;
    const char* operands;
    unsigned options;
};

// Only compare and version accept --strict, only inspect accepts --json and only unpack accepts
// --encoding. The 0 in `mostOperands` for version, check and inspect is never read, because
// `moreAllowed` is true for them.
constexpr CommandShape kCommands[] = {
    {"compare", Command::Compare, 2, false, 2, "VERSION PACKAGE", kStrict},
    {"compare-versions", Command::CompareVersions, 3, false, 3, "VERSION1 OP VERSION2", 0},
    {"version", Command::Version, 1, true, 0, "PACKAGE...", kStrict},
    {"check", Command::Check, 1, true, 0, "PACKAGE...", 0},
    {"inspect", Command::Inspect, 1, true, 0, "PACKAGE...", kJson},
    {"pack", Command::Pack, 2, false, 2, "TEXT_PACKAGE BINARY_PACKAGE", 0},
    {"unpack", Command::Unpack, 2, false, 2, "BINARY_PACKAGE TEXT_PACKAGE", kEncoding},
    {"set-version", Command::SetVersion, 2, false, 2, "PACKAGE NEW_VERSION", 0},
};

struct RelationName {
    const char* name;
    VersionRelation relation;
};

// compare-versions' OP must match one of these names exactly, with case, because the match uses
// strcmp.
constexpr RelationName kRelations[] = {
    {"lt", VersionRelation::Lt}, {"le", VersionRelation::Le}, {"eq", VersionRelation::Eq},
    {"ne", VersionRelation::Ne}, {"ge", VersionRelation::Ge}, {"gt", VersionRelation::Gt},
};

bool IsHelp(const char* argument) {
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

// A lone "-" is not an option, so it stays an operand meaning standard input or output. "-1" or
// "-x" count as options and are refused unless they come after "--".
bool LooksLikeOption(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

// Only `a` is folded to lower case, so `b` must already be lower case; "UTF-8" matches "utf-8".
// The loop stops at the first NUL of either string, and the result is true only when both ended
// together.
bool EqualIgnoringAsciiCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        const char lowerA = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
        if (lowerA != *b) return false;
    }
    return *a == *b;
}

bool ParseEncoding(const char* value, TextOutputEncoding* encoding) {
    if (EqualIgnoringAsciiCase(value, "utf-8")) {
        *encoding = TextOutputEncoding::Utf8;
        return true;
    }
    if (EqualIgnoringAsciiCase(value, "utf-16le")) {
        *encoding = TextOutputEncoding::Utf16Le;
        return true;
    }
    return false;
}

// `given` collects the OptionBits seen. `firstGiven` keeps the spelling used to name an option
// that the chosen command does not accept.
struct Options {
    unsigned given = 0;
    const char* firstGiven[3] = {nullptr, nullptr, nullptr};  // by bit: --json, --strict, --encoding
};

// Maps bits 1, 2 and 4 to slots 0, 1 and 2, the inverse of the `1u << slot` used later in
// ParseCommandLine. A repeated option keeps its first spelling.
void Note(Options& options, unsigned bit, const char* spelling) {
    const int slot = bit == kJson ? 0 : bit == kStrict ? 1 : 2;
    if ((options.given & bit) == 0) options.firstGiven[slot] = spelling;
    options.given |= bit;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, CommandLine* parsed, std::string* problem) {
    *parsed = CommandLine{};
    bool wantsVersion = false;
    // This first pass stops at "--". Help wins over everything, even unknown options or a missing
    // command, and --version wins over the rest, so neither reaches the checks below. On help,
    // true is returned with `command` still Help.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (IsHelp(argv[i])) return true;
        if (std::strcmp(argv[i], "--version") == 0) wantsVersion = true;
    }
    if (wantsVersion) {
        parsed->command = Command::LibraryVersion;
        return true;
    }

    std::vector<const char*> operands;
    Options options;
    bool optionsEnded = false;
    // After "--" every argument, even "--" or "--json", is an operand. Before it, options may sit
    // anywhere among the operands, and the first operand is the command name.
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (optionsEnded || !LooksLikeOption(argument)) {
            operands.push_back(argument);
        } else if (std::strcmp(argument, "--") == 0) {
            optionsEnded = true;
        } else if (std::strcmp(argument, "--json") == 0) {
            parsed->json = true;
            Note(options, kJson, "--json");
        } else if (std::strcmp(argument, "--strict") == 0) {
            parsed->strict = true;
            Note(options, kStrict, "--strict");
        } else if (std::strcmp(argument, "--encoding") == 0 || std::strncmp(argument, "--encoding=", 11) == 0) {
            // Takes both "--encoding=utf-16le" and "--encoding utf-16le". For the bare form
            // `argument[10]` is the NUL, so the next argument is consumed as the value even if it
            // looks like an option, and `i` skips it.
            const char* value = argument[10] == '=' ? argument + 11 : (i + 1 < argc ? argv[++i] : nullptr);
            if (value == nullptr) {
                *problem = "--encoding needs a value: utf-8 or utf-16le";
                return false;
            }
            if (!ParseEncoding(value, &parsed->encoding)) {
                *problem = std::string("unknown encoding '") + value + "' (utf-8 or utf-16le)";
                return false;
            }
            Note(options, kEncoding, "--encoding");
        } else {
            *problem = std::string("unknown option '") + argument +
                       "' (a VERSION or PACKAGE that begins with '-' goes after --)";
            return false;
        }
    }

    // Operands include the command name, so this is empty only when nothing but options was given.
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
    // `count` leaves out the command name. For example, "compare 1.0 a b" gives a count of 3,
    // which exceeds the most of 2, so it is refused with "compare takes VERSION PACKAGE, but 3
    // argument(s) were given".
    const std::size_t count = operands.size() - 1;
    if (count < shape->fewestOperands || (!shape->moreAllowed && count > shape->mostOperands)) {
        *problem = std::string(shape->name) + " takes " + shape->operands + ", but " + std::to_string(count) +
                   " argument(s) were given";
        return false;
    }
    // Checked in the order --json, --strict, --encoding, so the first offending option in that
    // order is named, not the first on the command line.
    for (int slot = 0; slot < 3; ++slot) {
        const unsigned bit = 1u << slot;
        if ((options.given & bit) != 0 && (shape->options & bit) == 0) {
            *problem = std::string(options.firstGiven[slot]) + " does not apply to " + shape->name;
            return false;
        }
    }

    parsed->command = shape->command;
    switch (shape->command) {
        case Command::Compare:
            parsed->version = operands[1];
            parsed->packages = {operands[2]};
            break;
        // An unknown OP is refused only after the counts and options have passed.
        // `parsed->command` is already set when this returns false.
        case Command::CompareVersions: {
            const RelationName* relation = nullptr;
            for (const RelationName& candidate : kRelations) {
                if (std::strcmp(operands[2], candidate.name) == 0) relation = &candidate;
            }
            if (relation == nullptr) {
                *problem = std::string("unknown relation '") + operands[2] + "' (lt, le, eq, ne, ge or gt)";
                return false;
            }
            parsed->version = operands[1];
            parsed->relation = relation->relation;
            parsed->otherVersion = operands[3];
            break;
        }
        case Command::Pack:
        case Command::Unpack:
            parsed->packages = {operands[1]};
            parsed->target = operands[2];
            break;
        case Command::SetVersion:
            parsed->packages = {operands[1]};
            parsed->version = operands[2];
            break;
        // Version, check and inspect take every operand after the command name, in order, with
        // duplicates kept.
        default:
            parsed->packages.assign(operands.begin() + 1, operands.end());
            break;
    }
    return true;
}

}  // namespace resver
