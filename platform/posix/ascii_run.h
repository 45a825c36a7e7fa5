// The run of ASCII bytes at the start of a text, found (and, for the decoders that store, widened to UTF-16
// units of the same value) sixteen bytes at a time where the processor has SSE2, else eight, so that the
// decoders spend their per-character work only where it is needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace posix {

constexpr uint64_t kAsciiHighBits = 0x8080808080808080ull;

// The length of the ASCII run at the start of the `length` bytes.
inline std::size_t AsciiRunLength(const unsigned char* bytes, std::size_t length) {
    std::size_t run = 0;
#if defined(__SSE2__)
    while (length - run >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + run));
        if (_mm_movemask_epi8(chunk) != 0) break;
        run += 16;
    }
#endif
    while (length - run >= 8) {
        uint64_t word;
        std::memcpy(&word, bytes + run, 8);
        if ((word & kAsciiHighBits) != 0) break;
        run += 8;
    }
    while (run < length && bytes[run] < 0x80) ++run;
    return run;
}

// The same run, each byte also written to `out` as the unit of its value; `out` has room for `length`
// units, and nothing is written beyond the run.
inline std::size_t WidenAsciiRun(const unsigned char* bytes, std::size_t length, char16_t* out) {
    std::size_t run = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (length - run >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + run));
        if (_mm_movemask_epi8(chunk) != 0) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + run), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + run + 8), _mm_unpackhi_epi8(chunk, zero));
        run += 16;
    }
#endif
    while (length - run >= 8) {
        uint64_t word;
        std::memcpy(&word, bytes + run, 8);
        if ((word & kAsciiHighBits) != 0) break;
        for (std::size_t k = 0; k < 8; ++k) out[run + k] = bytes[run + k];
        run += 8;
    }
    while (run < length && bytes[run] < 0x80) {
        out[run] = bytes[run];
        ++run;
    }
    return run;
}

}  // namespace posix
}  // namespace platform
