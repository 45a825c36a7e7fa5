// read_file_only PACKAGE: reads the file into memory and does nothing else, the floor of every loader here;
// prints the number of bytes read.
#include <cstdio>

#include "bench/read_whole_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PACKAGE\n", argv[0]);
        return 2;
    }
    std::size_t length = 0;
    const bench::FileContent content = bench::ReadWholeFile(argv[1], &length);
    if (!content) {
        std::fprintf(stderr, "read_file_only: %s: cannot be read\n", argv[1]);
        return 1;
    }
    std::printf("%zu\n", length);
    return 0;
}
