// Argument check, output and exit status, the same for every comparison program.
#include "bench/comparison/version_program.h"

#include <cstdio>

namespace comparison {

int RunVersionProgram(int argc, char** argv, const char* library, VersionOutcome (*load)(const char* path)) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PACKAGE\n", argv[0]);
        return 2;
    }
    const VersionOutcome outcome = load(argv[1]);
    if (!outcome.loaded) {
        std::fprintf(stderr, "%s: %s: %s\n", library, argv[1], outcome.error.c_str());
        return 1;
    }
    std::printf("%s\n", outcome.version.c_str());
    return 0;
}

}  // namespace comparison
