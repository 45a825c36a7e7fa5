// The floor every loader is measured against: a file read into memory with one buffer and nothing else.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace bench {

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};
using FileContent = std::unique_ptr<unsigned char[], FreeBlock>;

// Opens the file, asks its size, allocates that many bytes and reads them with as few reads as the system
// allows, as the library does for a text package. Null when the file cannot be opened or read.
FileContent ReadWholeFile(const char* path, std::size_t* length);

}  // namespace bench
