// The shared frame of the comparison programs: each reads a package with one XML library (into a full tree, or
// streaming with expat) and prints the root's Version attribute, as `resver version` does.
#pragma once

#include <string>

namespace comparison {

// What one library made of the file: the root's Version (empty when the root has none), or why it failed.
struct VersionOutcome {
    bool loaded = false;
    std::string version;
    std::string error;
};

// Usage: PROGRAM PACKAGE. Prints the version and returns 0, or reports the failure on standard error and
// returns 1 (2 for bad usage).
int RunVersionProgram(int argc, char** argv, const char* library, VersionOutcome (*load)(const char* path));

}  // namespace comparison
