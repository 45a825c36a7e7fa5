// The length of the run of ASCII bytes at the start of a text, examined eight bytes at a time, so that
// the decoders spend their per-character work only where it is needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {
namespace posix {

inline std::size_t AsciiRunLength(const unsigned char* bytes, std::size_t length) {
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    std::size_t run = 0;
    while (length - run >= 8) {
        uint64_t word;
        std::memcpy(&word, bytes + run, 8);
        if ((word & kHighBits) != 0) break;
        run += 8;
    }
    while (run < length && bytes[run] < 0x80) ++run;
    return run;
}

}  // namespace posix
}  // namespace platform
