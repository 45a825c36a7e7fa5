// The UTF-8 decoder behind MultiByteToUtf16(CodePage::Utf8): a fast loop over well-formed text (ASCII in
// bulk, each multibyte sequence checked and decoded in place, no per-unit room checks), a faster one that
// only counts, and the careful one-sequence step, with the lead byte deciding how many continuation bytes
// follow and which range the first must be in, for whatever those loops leave: ill-formed bytes and a
// full destination.
#include "platform/posix/utf8_to_utf16.h"

#include <cstdint>
#include <cstring>

#include "platform/text/unit_scan.h"
#include "platform/text/utf16.h"
#include "platform/text/utf8.h"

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

// The block decoding below states the rules of kUtf8Leads for the leads it takes in its own vector terms:
// these are the facts it rests on.
static_assert(kUtf8Leads[0xC0].continuations == 0 && kUtf8Leads[0xC1].continuations == 0 &&
                  kUtf8Leads[0xC2].continuations == 1, "C0 and C1 begin nothing, C2 to DF two bytes");
static_assert(kUtf8Leads[0xE0].firstLow == 0xA0 && kUtf8Leads[0xED].firstHigh == 0x9F &&
                  kUtf8Leads[0xE1].firstLow == 0x80 && kUtf8Leads[0xEF].firstHigh == 0xBF,
              "E0 takes A0 up, ED up to 9F, the other three-byte leads any continuation byte");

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

// Decodes the complete, well-formed multibyte sequences from `*index` on, up to the first byte below 80 or
// the end, storing through `out` when kStore and counting the units in `*units`. False when it stopped at a
// byte that begins no complete well-formed sequence, which is left where it is.
template <bool kStore>
bool DecodeSequences(const unsigned char* bytes, std::size_t limit, char16_t* out, std::size_t* index,
                     std::size_t* units) {
    std::size_t i = *index;
    std::size_t n = *units;
    bool wellFormed = true;
    while (i < limit && bytes[i] >= 0x80) {
        const Utf8Lead& rule = kUtf8Leads[bytes[i]];
        const auto following = static_cast<std::size_t>(rule.continuations);
        if (following == 0 || limit - i <= following) {
            wellFormed = false;
            break;
        }
        const unsigned char first = bytes[i + 1];
        if (first < rule.firstLow || first > rule.firstHigh) {
            wellFormed = false;
            break;
        }
        char32_t codePoint = rule.bits << 6 | (first & 0x3Fu);
        if (following >= 2) {
            if (!IsUtf8Continuation(bytes[i + 2])) {
                wellFormed = false;
                break;
            }
            codePoint = codePoint << 6 | (bytes[i + 2] & 0x3Fu);
        }
        if (following == 3) {
            if (!IsUtf8Continuation(bytes[i + 3])) {
                wellFormed = false;
                break;
            }
            codePoint = codePoint << 6 | (bytes[i + 3] & 0x3Fu);
            if (kStore) {
                out[n] = HighSurrogateOf(codePoint);
                out[n + 1] = LowSurrogateOf(codePoint);
            }
            n += 2;
        } else {
            if (kStore) out[n] = static_cast<char16_t>(codePoint);
            n += 1;
        }
        i += 1 + following;
    }
    *index = i;
    *units = n;
    return wellFormed;
}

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
        // A sequence by the rules of its lead byte: the first continuation byte in the lead's own range,
        // the others 80 to BF. CJK text is runs of three-byte sequences, taken here one after the other.
        if (!DecodeSequences<kStore>(bytes, limit, out, &i, &n)) break;
    }
    *units = n;
    return i;
}

// Counting needs no code points, only where the well-formed text ends: a validating automaton a byte at a
// time, and the units of eight bytes at once. The automaton's states are bit offsets into a 64-bit row per
// byte value that holds, at each state's offset, the state that byte leads to (a shift-based DFA), so a step
// is a table load and a shift. The error state leads only to itself, so it is looked for once a word.
// The states: between sequences, after an ill-formed byte, with k continuation bytes (any of 80 to BF) still
// to come, and after each lead whose first continuation byte has a range of its own (kUtf8Leads).
constexpr unsigned kAccept = 0;
constexpr unsigned kError = 6;
constexpr unsigned MoreState(int continuations) { return continuations == 0 ? kAccept : 6 + 6u * continuations; }
constexpr unsigned kFirstNarrowState = MoreState(3) + 6;
// Six bits a state: the narrow leads' states must end within a row.
constexpr int kMostNarrowLeads = (64 - 6 - kFirstNarrowState) / 6 + 1;

struct CountAutomaton {
    uint64_t rows[256];

    constexpr CountAutomaton() : rows() {
        unsigned fromAccept[256] = {};
        Utf8Lead narrow[kMostNarrowLeads] = {};
        int narrows = 0;
        for (unsigned lead = 0x80; lead < 256; ++lead) {
            const Utf8Lead& rule = kUtf8Leads[static_cast<unsigned char>(lead)];
            if (rule.continuations == 0) {
                fromAccept[lead] = kError;
            } else if (rule.firstLow == 0x80 && rule.firstHigh == 0xBF) {
                fromAccept[lead] = MoreState(rule.continuations);
            } else {
                int found = 0;
                while (found < narrows && (narrow[found].continuations != rule.continuations ||
                                           narrow[found].firstLow != rule.firstLow ||
                                           narrow[found].firstHigh != rule.firstHigh)) {
                    ++found;
                }
                if (found == narrows) {
                    if (narrows == kMostNarrowLeads) throw "more narrow leads than a row holds";
                    narrow[narrows++] = rule;
                }
                fromAccept[lead] = kFirstNarrowState + 6u * static_cast<unsigned>(found);
            }
        }
        for (unsigned byte = 0; byte < 256; ++byte) {
            const bool continuation = IsUtf8Continuation(static_cast<unsigned char>(byte));
            uint64_t row = 0;
            const auto lead = [&](unsigned from, unsigned to) { row |= static_cast<uint64_t>(to) << from; };
            lead(kAccept, fromAccept[byte]);
            lead(kError, kError);
            for (int more = 1; more <= 3; ++more) lead(MoreState(more), continuation ? MoreState(more - 1) : kError);
            for (int index = 0; index < narrows; ++index) {
                const bool inRange = byte >= narrow[index].firstLow && byte <= narrow[index].firstHigh;
                lead(kFirstNarrowState + 6u * static_cast<unsigned>(index),
                     inRange ? MoreState(narrow[index].continuations - 1) : kError);
            }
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

// One character, or one maximal subpart of an ill-formed sequence as one U+FFFD, from `*index` on, through
// the sink's checked puts.
void DecodeOneSequence(const unsigned char* bytes, std::size_t length, std::size_t* index, Utf16Sink& sink) {
    const unsigned char first = bytes[(*index)++];
    if (first < 0x80) {
        sink.Put(first);
        return;
    }
    const Utf8Lead& lead = kUtf8Leads[first];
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
