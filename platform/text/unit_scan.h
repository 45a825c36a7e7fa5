// Scans over UTF-16 units and over bytes, written once for every caller: eight units (sixteen bytes) a step
// where the processor has SSE2; else, where a word trick helps, four units (eight bytes) in a 64-bit word;
// else one at a time. Everything here gives the same results on every path, which the platform tests check
// on every leg (the 32-bit legs are built without SSE2). No other file of the project holds SSE2 code for
// units or bytes, except the UTF-8 decoder's block decoding (platform/posix/utf8_to_utf16.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// The high bit of each byte of a 64-bit word: the bytes that are not ASCII.
constexpr uint64_t kAsciiHighBits = 0x8080808080808080ull;

// Four 16-bit lanes of a word, in whichever order the host keeps them: the top bit of each lane that holds
// zero, and possibly of lanes above a zero one (a borrow runs upwards), never of a lane below the first
// zero one. So the word holds a zero unit exactly when this is not 0.
constexpr uint64_t ZeroLanes(uint64_t word) {
    return (word - 0x0001000100010001ull) & ~word & 0x8000800080008000ull;
}

// The first unit in [p, end) that is `unit`, or `end`.
inline const char16_t* FindUnit(const char16_t* p, const char16_t* end, char16_t unit) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
    while (end - p >= 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted));
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
        p += 8;
    }
#else
    // After the XOR a unit equal to `unit` is a zero lane.
    const uint64_t spread = 0x0001000100010001ull * unit;
    while (end - p >= 4) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (ZeroLanes(word ^ spread) != 0) break;
        p += 4;
    }
#endif
    while (p != end && *p != unit) ++p;
    return p;
}

// How many units of [p, end) are `unit`.
inline std::size_t CountUnit(const char16_t* p, const char16_t* end, char16_t unit) {
    std::size_t count = 0;
#if defined(__SSE2__)
    // Each lane counts the matches of its position (a match is -1, subtracted); the lanes are added up
    // before they could overflow.
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
    while (end - p >= 8) {
        __m128i found = _mm_setzero_si128();
        for (int steps = 0; steps < 32767 && end - p >= 8; ++steps, p += 8) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            found = _mm_sub_epi16(found, _mm_cmpeq_epi16(block, wanted));
        }
        alignas(16) uint16_t lanes[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), found);
        for (uint16_t lane : lanes) count += lane;
    }
#endif
    for (; p != end; ++p) count += *p == unit ? 1 : 0;
    return count;
}

// Copies the units of [p, end) to `out` up to the first that is `stop` (not copied), and returns how many
// it copied. `out` may be `p` itself or lie before it: every unit is read before a store can reach it.
inline std::size_t CopyUnitsUntil(const char16_t* p, const char16_t* end, char16_t stop, char16_t* out) {
    char16_t* const start = out;
#if defined(__SSE2__)
    // Looked at and copied in one pass, eight at a time while they hold no `stop`.
    const __m128i stops = _mm_set1_epi16(static_cast<short>(stop));
    while (end - p >= 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(block, stops)) != 0) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
        p += 8;
        out += 8;
    }
#endif
    while (p != end && *p != stop) *out++ = *p++;
    return static_cast<std::size_t>(out - start);
}

// A padded text has at least kScanPadding readable units after its NUL, so the padded scans below may look at
// several units a step without a length to stop them: the NUL is among the units they stop at, and nothing
// they see after it counts.
inline constexpr std::size_t kScanPadding = 8;

// The first unit at or after `p`, in a padded text, that is 0 or one of `units` (at most six).
template <std::size_t Count>
inline const char16_t* FindAnyUnitOrZeroPadded(const char16_t* p, const char16_t (&units)[Count]) {
    static_assert(Count >= 1 && Count <= 6, "a handful of units");
#if defined(__SSE2__)
    __m128i wanted[Count];
    for (std::size_t index = 0; index < Count; ++index) wanted[index] = _mm_set1_epi16(static_cast<short>(units[index]));
    const __m128i zero = _mm_setzero_si128();
    for (;; p += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i found = _mm_cmpeq_epi16(block, zero);
        for (std::size_t index = 0; index < Count; ++index) {
            found = _mm_or_si128(found, _mm_cmpeq_epi16(block, wanted[index]));
        }
        const int mask = _mm_movemask_epi8(found);
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
    }
#else
    for (;; ++p) {
        if (*p == 0) return p;
        for (char16_t unit : units) {
            if (*p == unit) return p;
        }
    }
#endif
}

// The first unit at or after `p`, in a padded text, that is at most `ceiling` (the NUL among them), lies
// in [low, low + 2], or is `other`.
inline const char16_t* FindUnitAtMostOrInTripleOrEqualPadded(const char16_t* p, char16_t ceiling, char16_t low,
                                                      char16_t other) {
#if defined(__SSE2__)
    const __m128i ceilings = _mm_set1_epi16(static_cast<short>(ceiling));
    const __m128i lows = _mm_set1_epi16(static_cast<short>(low));
    const __m128i others = _mm_set1_epi16(static_cast<short>(other));
    const __m128i two = _mm_set1_epi16(2);
    const __m128i zero = _mm_setzero_si128();
    for (;; p += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Unsigned saturation leaves 0 for a unit at most the ceiling, and for one of the triple less its
        // first unit and 2.
        const __m128i atMost = _mm_cmpeq_epi16(_mm_subs_epu16(block, ceilings), zero);
        const __m128i triple = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(block, lows), two), zero);
        const __m128i found = _mm_or_si128(_mm_or_si128(atMost, triple), _mm_cmpeq_epi16(block, others));
        const int mask = _mm_movemask_epi8(found);
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
    }
#else
    while (*p > ceiling && static_cast<char16_t>(*p - low) > 2 && *p != other) ++p;
    return p;
#endif
}

// The length of the run of ASCII bytes at the start of the `length` bytes; with kStore, each byte of the
// run is also written to `out` as the unit of its value (`out` has room for `length` units, and nothing is
// written beyond the run).
template <bool kStore>
inline std::size_t ScanAsciiRun(const unsigned char* bytes, std::size_t length, char16_t* out) {
    std::size_t run = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (length - run >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + run));
        if (_mm_movemask_epi8(chunk) != 0) break;
        if (kStore) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + run), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + run + 8), _mm_unpackhi_epi8(chunk, zero));
        }
        run += 16;
    }
#endif
    while (length - run >= 8) {
        uint64_t word;
        std::memcpy(&word, bytes + run, 8);
        if ((word & kAsciiHighBits) != 0) break;
        if (kStore) {
            for (std::size_t k = 0; k < 8; ++k) out[run + k] = bytes[run + k];
        }
        run += 8;
    }
    while (run < length && bytes[run] < 0x80) {
        if (kStore) out[run] = bytes[run];
        ++run;
    }
    return run;
}

inline std::size_t AsciiRunLength(const unsigned char* bytes, std::size_t length) {
    return ScanAsciiRun<false>(bytes, length, nullptr);
}

inline std::size_t WidenAsciiRun(const unsigned char* bytes, std::size_t length, char16_t* out) {
    return ScanAsciiRun<true>(bytes, length, out);
}

}  // namespace platform
