// The UTF-8 decoder behind MultiByteToUtf16(CodePage::Utf8): a fast loop over well-formed text (ASCII in
// bulk, each multibyte sequence checked and decoded in place, no per-unit room checks), a faster one that
// only counts, and the careful one-sequence step, with the lead byte deciding how many continuation bytes
// follow and which range the first must be in, for whatever those loops leave: ill-formed bytes and a
// full destination.
#include "platform/posix/utf8_to_utf16.h"

#include <cstdint>
#include <cstring>

#include "platform/posix/ascii_run.h"

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <tmmintrin.h>
#endif

namespace platform {
namespace posix {

namespace {

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
// Whole 16-byte blocks of short sequences need SSSE3's byte shuffle to close up a block's units; the machine
// is asked once.
bool MachineHasSsse3() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return has;
}

// For a mask of which of eight 16-bit lanes begin a character: the shuffle that moves those lanes to the
// front, in order.
struct LaneCompaction {
    alignas(16) unsigned char shuffles[256][16];
    unsigned char counts[256];  // the lanes each mask keeps
    constexpr LaneCompaction() : shuffles(), counts() {
        for (unsigned mask = 0; mask < 256; ++mask) {
            unsigned to = 0;
            for (unsigned lane = 0; lane < 8; ++lane) {
                if ((mask >> lane & 1u) == 0) continue;
                shuffles[mask][2 * to] = static_cast<unsigned char>(2 * lane);
                shuffles[mask][2 * to + 1] = static_cast<unsigned char>(2 * lane + 1);
                ++to;
            }
            counts[mask] = static_cast<unsigned char>(to);
            for (; to < 8; ++to) shuffles[mask][2 * to] = shuffles[mask][2 * to + 1] = 0x80;
        }
    }
};
constexpr LaneCompaction kLaneCompaction;

// Masks that keep the first k of eight 16-bit lanes.
struct FirstLanes {
    alignas(16) uint16_t masks[9][8];
    constexpr FirstLanes() : masks() {
        for (unsigned k = 0; k <= 8; ++k) {
            for (unsigned lane = 0; lane < 8; ++lane) masks[k][lane] = lane < k ? 0xFFFF : 0;
        }
    }
};
constexpr FirstLanes kFirstLanes;

// Decodes whole 16-byte blocks of well-formed text made of one-, two- and three-byte sequences (ASCII, the
// scripts up to U+07FF, and the rest of the basic plane, CJK among it) into `out`, sixteen bytes a step
// without a branch per character; `*units` gets the units written, the result is the bytes taken. It
// stops, taking nothing more, at the first block that holds anything else (a four-byte sequence, an
// ill-formed byte, an overlong or surrogate form), or when fewer than 16 bytes are left; a sequence that a
// block cuts off is left for the next. `out` has room for a unit per byte; nothing past the units written
// changes.
__attribute__((target("ssse3"))) std::size_t DecodeShortSequenceBlocks(const unsigned char* bytes,
                                                                      std::size_t limit, char16_t* out,
                                                                      std::size_t* units) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bits6 = _mm_set1_epi8(static_cast<char>(0xC0));
    const __m128i bits7 = _mm_set1_epi8(static_cast<char>(0xE0));
    const __m128i bits8 = _mm_set1_epi8(static_cast<char>(0xF0));
    const __m128i continuation = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i low6 = _mm_set1_epi16(0x3F);
    std::size_t i = 0;
    std::size_t n = 0;
    while (limit - i >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        if (_mm_movemask_epi8(v) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n + 8), _mm_unpackhi_epi8(v, zero));
            i += 16;
            n += 16;
            continue;
        }
        const __m128i isContinuation = _mm_cmpeq_epi8(_mm_and_si128(v, bits6), continuation);
        const __m128i isLead2 = _mm_cmpeq_epi8(_mm_and_si128(v, bits7), bits6);
        const __m128i isLead3 = _mm_cmpeq_epi8(_mm_and_si128(v, bits8), bits7);
        const __m128i next = _mm_srli_si128(v, 1);
        // The bytes that begin nothing here: F0 and above, and the overlong leads C0 and C1.
        __m128i bad = _mm_cmpeq_epi8(_mm_max_epu8(v, bits8), v);
        bad = _mm_or_si128(bad, _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xFE))), bits6));
        // E0 needs A0 and above after it (no overlongs), ED at most 9F (no surrogates).
        const __m128i nextBelowA0 = _mm_cmpeq_epi8(_mm_min_epu8(next, _mm_set1_epi8(static_cast<char>(0x9F))), next);
        bad = _mm_or_si128(bad, _mm_and_si128(_mm_cmpeq_epi8(v, bits7), nextBelowA0));
        bad = _mm_or_si128(bad, _mm_andnot_si128(nextBelowA0, _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0xED)))));
        // Exactly the bytes that a lead calls for are continuation bytes; the calls of a lead in the last
        // two places reach into the next block.
        const __m128i required = _mm_or_si128(_mm_slli_si128(_mm_or_si128(isLead2, isLead3), 1),
                                              _mm_slli_si128(isLead3, 2));
        bad = _mm_or_si128(bad, _mm_xor_si128(required, isContinuation));
        if (_mm_movemask_epi8(bad) != 0) break;

        // The sequence begun in the last two places that the block cuts off waits for the next block.
        const auto lead2Marks = static_cast<unsigned>(_mm_movemask_epi8(isLead2));
        const auto lead3Marks = static_cast<unsigned>(_mm_movemask_epi8(isLead3));
        unsigned taken = 16;
        if (((lead2Marks | lead3Marks) & 0x8000u) != 0) taken = 15;
        if ((lead3Marks & 0x4000u) != 0) taken = 14;
        const unsigned starts = ~static_cast<unsigned>(_mm_movemask_epi8(isContinuation)) & ((1u << taken) - 1u);

        // Each place's value as if a character began there, the beginnings closed up to the front of each
        // half and stored over the units already there, of which those past the characters are kept.
        const __m128i after = _mm_srli_si128(v, 2);
        for (int half = 0; half < 2; ++half) {
            const __m128i b0 = half == 0 ? _mm_unpacklo_epi8(v, zero) : _mm_unpackhi_epi8(v, zero);
            const __m128i b1 = half == 0 ? _mm_unpacklo_epi8(next, zero) : _mm_unpackhi_epi8(next, zero);
            const __m128i b2 = half == 0 ? _mm_unpacklo_epi8(after, zero) : _mm_unpackhi_epi8(after, zero);
            const __m128i two = half == 0 ? _mm_unpacklo_epi8(isLead2, isLead2) : _mm_unpackhi_epi8(isLead2, isLead2);
            const __m128i three =
                half == 0 ? _mm_unpacklo_epi8(isLead3, isLead3) : _mm_unpackhi_epi8(isLead3, isLead3);
            const __m128i tail = _mm_slli_epi16(_mm_and_si128(b1, low6), 6);
            const __m128i value2 =
                _mm_or_si128(_mm_slli_epi16(_mm_and_si128(b0, _mm_set1_epi16(0x1F)), 6), _mm_and_si128(b1, low6));
            const __m128i value3 = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(b0, 12), tail), _mm_and_si128(b2, low6));
            const __m128i one = _mm_andnot_si128(_mm_or_si128(two, three), b0);
            const __m128i value =
                _mm_or_si128(one, _mm_or_si128(_mm_and_si128(two, value2), _mm_and_si128(three, value3)));
            const unsigned mask = (starts >> (8 * half)) & 0xFFu;
            const unsigned count = kLaneCompaction.counts[mask];
            const __m128i shuffle = _mm_load_si128(reinterpret_cast<const __m128i*>(kLaneCompaction.shuffles[mask]));
            const __m128i keep = _mm_load_si128(reinterpret_cast<const __m128i*>(kFirstLanes.masks[count]));
            auto* place = reinterpret_cast<__m128i*>(out + n);
            const __m128i closedUp = _mm_shuffle_epi8(value, shuffle);
            _mm_storeu_si128(place, _mm_or_si128(_mm_and_si128(keep, closedUp), _mm_andnot_si128(keep, _mm_loadu_si128(place))));
            n += count;
        }
        i += taken;
    }
    *units = n;
    return i;
}
#define OSK_UTF8_SHORT_SEQUENCE_BLOCKS 1
#endif

// Decodes complete well-formed sequences from the first `limit` bytes, storing through `out` when kStore;
// `*units` gets the units produced, the result is the bytes taken. Each sequence yields no more units than
// it has bytes, so `limit` bytes never give more than `limit` units.
template <bool kStore>
std::size_t DecodeWellFormedRun(const unsigned char* bytes, std::size_t limit, char16_t* out, std::size_t* units) {
    std::size_t i = 0;
    std::size_t n = 0;
#if defined(OSK_UTF8_SHORT_SEQUENCE_BLOCKS)
    std::size_t blocksFrom = 0;  // where whole blocks are tried again after one could not be taken
#endif
    while (i < limit) {
        const unsigned lead = bytes[i];
#if defined(OSK_UTF8_SHORT_SEQUENCE_BLOCKS)
        if (kStore && lead >= 0x80 && i >= blocksFrom && MachineHasSsse3()) {
            std::size_t produced = 0;
            const std::size_t taken = DecodeShortSequenceBlocks(bytes + i, limit - i, out + n, &produced);
            i += taken;
            n += produced;
            // Text the blocks cannot take (four-byte sequences, say) goes a sequence at a time for a while.
            blocksFrom = i + 16;
            if (taken > 0) continue;
        }
#endif
        if (lead < 0x80) {
            // ASCII bytes are units of the same value. A lone one (a space between words of CJK text) is
            // taken as it is; a longer run (markup) in bulk.
            if (kStore) out[n] = static_cast<char16_t>(lead);
            ++i;
            ++n;
            if (i < limit && bytes[i] < 0x80) {
                const std::size_t ascii = kStore ? WidenAsciiRun(bytes + i, limit - i, out + n)
                                                 : AsciiRunLength(bytes + i, limit - i);
                i += ascii;
                n += ascii;
            }
            continue;
        }
        // Each continuation byte is 80 to BF, so XOR 80 leaves it below 40, and an OR of such values too.
        if (lead - 0xE0u < 0x10u) {
            // Three bytes: U+0800 to U+FFFF, surrogates excluded (the shorter and the ill-formed forms). CJK
            // text is runs of them, taken here one after the other.
            unsigned next = lead;
            do {
                if (limit - i < 3) break;
                const unsigned c1 = bytes[i + 1] ^ 0x80u;
                const unsigned c2 = bytes[i + 2] ^ 0x80u;
                if ((c1 | c2) >= 0x40) break;
                const unsigned codePoint = ((next & 0x0Fu) << 12) | (c1 << 6) | c2;
                // Below U+0800 the subtraction wraps around; surrogates are D800 to DFFF.
                if (codePoint - 0x800u >= 0xD800u - 0x800u && codePoint < 0xE000u) break;
                if (kStore) out[n] = static_cast<char16_t>(codePoint);
                i += 3;
                n += 1;
            } while (i < limit && (next = bytes[i]) - 0xE0u < 0x10u);
            // Stopped at another kind of byte, which the outer loop takes, or at one it cannot take either.
            if (i < limit && next - 0xE0u < 0x10u) break;
            continue;
        }
        if (lead < 0xE0) {
            // Two bytes: U+0080 to U+07FF, so C0 and C1 (overlong) and 80 to BF (no lead) begin nothing.
            if (lead < 0xC2 || limit - i < 2) break;
            const unsigned c1 = bytes[i + 1] ^ 0x80u;
            if (c1 >= 0x40) break;
            if (kStore) out[n] = static_cast<char16_t>(((lead & 0x1Fu) << 6) | c1);
            i += 2;
            n += 1;
            continue;
        }
        // Four bytes: U+10000 to U+10FFFF, a surrogate pair; F5 to FF begin nothing.
        if (lead > 0xF4 || limit - i < 4) break;
        const unsigned c1 = bytes[i + 1] ^ 0x80u;
        const unsigned c2 = bytes[i + 2] ^ 0x80u;
        const unsigned c3 = bytes[i + 3] ^ 0x80u;
        if ((c1 | c2 | c3) >= 0x40) break;
        const unsigned codePoint = ((lead & 0x07u) << 18) | (c1 << 12) | (c2 << 6) | c3;
        if (codePoint < 0x10000 || codePoint > 0x10FFFF) break;
        if (kStore) {
            out[n] = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            out[n + 1] = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
        }
        i += 4;
        n += 2;
    }
    *units = n;
    return i;
}

// Counting needs no code points, only where the well-formed text ends: a validating automaton a byte at a
// time, and the units of eight bytes at once. The automaton's states are bit offsets into a 64-bit row per
// byte value that holds, at each state's offset, the state that byte leads to (a shift-based DFA), so a step
// is a table load and a shift. The error state leads only to itself, so it is looked for once a word.
enum CountState : unsigned {
    kAccept = 0,      // between sequences
    kError = 6,       // an ill-formed byte was seen
    kOneMore = 12,    // one continuation byte 80 to BF to go
    kTwoMore = 18,    // two to go, any in 80 to BF
    kAfterE0 = 24,    // then A0 to BF (no overlongs) and one more
    kAfterED = 30,    // then 80 to 9F (no surrogates) and one more
    kAfterF0 = 36,    // then 90 to BF (no overlongs) and two more
    kThreeMore = 42,  // three to go, any in 80 to BF
    kAfterF4 = 48,    // then 80 to 8F (nothing above U+10FFFF) and two more
};

struct CountAutomaton {
    uint64_t rows[256];

    constexpr CountAutomaton() : rows() {
        for (unsigned byte = 0; byte < 256; ++byte) {
            const bool continuation = byte >= 0x80 && byte <= 0xBF;
            unsigned fromAccept = kError;
            if (byte < 0x80) fromAccept = kAccept;
            else if (byte >= 0xC2 && byte <= 0xDF) fromAccept = kOneMore;
            else if (byte == 0xE0) fromAccept = kAfterE0;
            else if (byte == 0xED) fromAccept = kAfterED;
            else if (byte >= 0xE1 && byte <= 0xEF) fromAccept = kTwoMore;
            else if (byte == 0xF0) fromAccept = kAfterF0;
            else if (byte >= 0xF1 && byte <= 0xF3) fromAccept = kThreeMore;
            else if (byte == 0xF4) fromAccept = kAfterF4;
            const unsigned next[][2] = {
                {kAccept, fromAccept},
                {kError, kError},
                {kOneMore, continuation ? kAccept : kError},
                {kTwoMore, continuation ? kOneMore : kError},
                {kAfterE0, byte >= 0xA0 && byte <= 0xBF ? kOneMore : kError},
                {kAfterED, byte >= 0x80 && byte <= 0x9F ? kOneMore : kError},
                {kAfterF0, byte >= 0x90 && byte <= 0xBF ? kTwoMore : kError},
                {kThreeMore, continuation ? kTwoMore : kError},
                {kAfterF4, byte >= 0x80 && byte <= 0x8F ? kTwoMore : kError},
            };
            uint64_t row = 0;
            for (const auto& transition : next) row |= static_cast<uint64_t>(transition[1]) << transition[0];
            rows[byte] = row;
        }
    }
};

constexpr CountAutomaton kCountAutomaton;

// The number of bytes of a word whose bit 7 is set in `marks` (and no other bit).
unsigned MarkedBytes(uint64_t marks) {
    return static_cast<unsigned>(((marks >> 7) * 0x0101010101010101ull) >> 56);
}

// DecodeWellFormedRun<false>, eight bytes at a time: in well-formed text each byte that is not a continuation
// byte begins a character of one unit, two for a four-byte lead (F0 to F4). Where a word does not end well
// formed, or fewer than eight bytes are left, the careful loop takes over, from the lead byte of the
// sequence still open at that word boundary, if any.
std::size_t CountWellFormed(const unsigned char* bytes, std::size_t limit, std::size_t* units) {
    std::size_t i = 0;
    std::size_t n = 0;
    unsigned state = kAccept;
    while (limit - i >= 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        if ((word & kAsciiHighBits) == 0 && state == kAccept) {
            i += 8;
            n += 8;
            continue;
        }
        unsigned next = state;
        for (std::size_t k = 0; k < 8; ++k) next = (kCountAutomaton.rows[bytes[i + k]] >> next) & 63;
        if (next == kError) break;
        const uint64_t continuations = word & ~(word << 1) & kAsciiHighBits;
        const uint64_t fourByteLeads = word & (word << 1) & (word << 2) & (word << 3) & kAsciiHighBits;
        n += 8 - MarkedBytes(continuations) + MarkedBytes(fourByteLeads);
        i += 8;
        state = next;
    }
    if (state != kAccept) {
        // Everything before i is well formed so far, so the open sequence's lead is at most three bytes
        // back, behind its continuation bytes; its units were counted with it and go back too.
        do {
            --i;
        } while ((bytes[i] & 0xC0u) == 0x80u);
        n -= bytes[i] >= 0xF0 ? 2 : 1;
    }
    std::size_t rest = 0;
    const std::size_t taken = i + DecodeWellFormedRun<false>(bytes + i, limit - i, nullptr, &rest);
    *units = n + rest;
    return taken;
}

struct LeadByte {
    int continuations;           // 0 for a byte that begins no sequence
    unsigned char firstLow;      // allowed range of the first continuation byte: the narrow ranges
    unsigned char firstHigh;     // exclude overlongs, surrogates and code points above U+10FFFF
    char32_t bits;               // the payload bits of the lead byte
};

LeadByte ClassifyLead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF, static_cast<char32_t>(lead & 0x1F)};
    if (lead == 0xE0) return {2, 0xA0, 0xBF, 0};
    if (lead == 0xED) return {2, 0x80, 0x9F, 0xD};
    if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF, static_cast<char32_t>(lead & 0x0F)};
    if (lead == 0xF0) return {3, 0x90, 0xBF, 0};
    if (lead == 0xF4) return {3, 0x80, 0x8F, 4};
    if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF, static_cast<char32_t>(lead & 0x07)};
    return {0, 0, 0, 0};
}

// One character, or one maximal subpart of an ill-formed sequence as one U+FFFD, from `*index` on, through
// the sink's checked puts.
void DecodeOneSequence(const unsigned char* bytes, std::size_t length, std::size_t* index, Utf16Sink& sink) {
    const unsigned char first = bytes[(*index)++];
    if (first < 0x80) {
        sink.Put(first);
        return;
    }
    const LeadByte lead = ClassifyLead(first);
    if (lead.continuations == 0) {
        sink.PutReplacement();
        return;
    }
    char32_t codePoint = lead.bits;
    unsigned char low = lead.firstLow;
    unsigned char high = lead.firstHigh;
    int seen = 0;
    // A byte outside the expected range ends the ill-formed subpart without being consumed: it is
    // examined again as the start of what follows.
    while (seen < lead.continuations && *index < length && bytes[*index] >= low && bytes[*index] <= high) {
        codePoint = (codePoint << 6) | (bytes[(*index)++] & 0x3Fu);
        ++seen;
        low = 0x80;
        high = 0xBF;
    }
    if (seen == lead.continuations) {
        sink.PutCodePoint(codePoint);
    } else {
        sink.PutReplacement();
    }
}

}  // namespace

std::size_t DecodeWellFormedUtf8(const unsigned char* bytes, std::size_t length, Utf16Sink& sink) {
    std::size_t units = 0;
    std::size_t taken = 0;
    if (sink.Storing()) {
        const std::size_t room = sink.Room();
        taken = DecodeWellFormedRun<true>(bytes, length < room ? length : room, sink.Cursor(), &units);
    } else {
        taken = CountWellFormed(bytes, length, &units);
    }
    sink.Advance(units);
    return taken;
}

void DecodeUtf8(const unsigned char* bytes, std::size_t length, Utf16Sink& sink) {
    std::size_t index = 0;
    while (index < length) {
        index += DecodeWellFormedUtf8(bytes + index, length - index, sink);
        // The fast loop stopped at an ill-formed byte, at a sequence cut off by the end, or where the
        // destination might be too small: one careful step, then the fast loop again.
        if (index < length) DecodeOneSequence(bytes, length, &index, sink);
    }
}

}  // namespace posix
}  // namespace platform
