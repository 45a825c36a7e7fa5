// The command line of resver, taken apart without acting on it.
#pragma once

#include <string>
#include <vector>

namespace resver {

enum class Command { Help, LibraryVersion, Compare, CompareVersions, Version, Check, Inspect, Pack, Unpack, SetVersion };

// The encodings unpack writes a text package in.
enum class TextOutputEncoding { Utf8, Utf16Le };

// compare-versions' OP: the relation the first version must bear to the second.
enum class VersionRelation { Lt, Le, Eq, Ne, Ge, Gt };

struct CommandLine {
    Command command = Command::Help;
    bool json = false;    // inspect --json
    bool strict = false;  // version and compare --strict
    TextOutputEncoding encoding = TextOutputEncoding::Utf8;  // unpack --encoding
    VersionRelation relation = VersionRelation::Eq;           // compare-versions OP
    // Point into argv: versions go to the export's converter exactly as given. `version` is compare's
    // VERSION, set-version's NEW_VERSION and compare-versions' first version; `otherVersion` its second.
    const char* version = nullptr;
    const char* otherVersion = nullptr;
    // The packages read: every PACKAGE of version, check and inspect; the one of compare and set-version;
    // the input of pack and unpack. "-" stands for standard input.
    std::vector<const char*> packages;
    // What pack and unpack write; "-" stands for standard output.
    const char* target = nullptr;
};

// False on bad usage, with a one-line reason in `problem`. --help or -h anywhere before "--" asks for
// help whatever else is there, and --version, when there is no --help, for the version; "--" ends the
// options, so a VERSION such as -1 can follow it.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine* parsed, std::string* problem);

}  // namespace resver
