// Decoding of raw names, values and texts on their way into the parse tree: entities and quote marks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "xmlparser/xml_alloc.h"
#include "xmlparser/xml_arena.h"
#include "xmlparser/xml_parse_tree.h"

namespace {

// Every entity begins with "&", so only where one stands can a row match; everything else is copied as it
// is, in runs. Most raw strings hold no "&" at all, so the search looks at several units per step: eight
// with SSE2, else four in a 64-bit word, where after the XOR a unit equal to "&" is a zero lane that the
// borrow test detects (in whichever lane, whatever the byte order). A step that finds one hands over to
// the unit-by-unit loop, which stops at the first.
const char16_t* FindAmpersand(const char16_t* p, const char16_t* end) {
#if defined(__SSE2__)
    const __m128i ampersands = _mm_set1_epi16(static_cast<short>(u'&'));
    while (end - p >= 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(units, ampersands)) != 0) break;
        p += 8;
    }
#else
    constexpr uint64_t Ampersands = 0x0026002600260026;
    constexpr uint64_t Ones = 0x0001000100010001;
    constexpr uint64_t HighBits = 0x8000800080008000;
    while (end - p >= 4) {
        uint64_t block;
        std::memcpy(&block, p, sizeof block);
        const uint64_t x = block ^ Ampersands;
        if (((x - Ones) & ~x & HighBits) != 0) break;
        p += 4;
    }
#endif
    while (p != end && *p != u'&') ++p;
    return p;
}

// The first row of XmlEntities written at `p`, wholly before `end`; null when there is none. `after` is
// then just past the entity.
const XmlEntityRow* MatchEntity(const char16_t* p, const char16_t* end, const char16_t** after) {
    for (const XmlEntityRow* row = XmlEntities; row->text != nullptr; ++row) {
        const char16_t* q = p;
        const char16_t* t = row->text;
        while (*t != 0 && q != end && *q == *t) {
            ++q;
            ++t;
        }
        if (*t == 0) {
            *after = q;
            return row;
        }
    }
    return nullptr;
}

// The decoded unit of the "&" at `p`, and in `next` where decoding goes on.
char16_t DecodeAmpersand(const char16_t* p, const char16_t* end, const char16_t** next) {
    *next = p + 1;
    const XmlEntityRow* row = MatchEntity(p, end, next);
    return row != nullptr ? row->character : u'&';
}

// The number of units that decoding [from, end) gives.
std::size_t CountDecoded(const char16_t* from, const char16_t* end) {
    std::size_t count = 0;
    for (const char16_t* p = from;;) {
        const char16_t* ampersand = FindAmpersand(p, end);
        count += static_cast<std::size_t>(ampersand - p);
        if (ampersand == end) return count;
        DecodeAmpersand(ampersand, end, &p);
        ++count;
    }
}

// Decodes [from, end) into `out`, which has room for end - from units (decoding never lengthens a string):
// the runs between entities are copied as they are found. Returns the number of units written. `out` may be
// the very units it decodes, or lie before them: every unit is read before a store can reach it, as stores
// never run ahead of loads.
std::size_t DecodeInto(const char16_t* from, const char16_t* end, char16_t* out) {
    char16_t* const start = out;
    const char16_t* p = from;
    for (;;) {
#if defined(__SSE2__)
        // Eight units at a time while they hold no "&": looked at and copied in one pass.
        const __m128i ampersands = _mm_set1_epi16(static_cast<short>(u'&'));
        while (end - p >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(units, ampersands)) != 0) break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units);
            p += 8;
            out += 8;
        }
#endif
        while (p != end && *p != u'&') *out++ = *p++;
        if (p == end) return static_cast<std::size_t>(out - start);
        *out++ = DecodeAmpersand(p, end, &p);
    }
}

// Only a double quote is taken for a delimiter; an apostrophe-quoted value keeps its marks.
const char16_t* SkipOpeningQuote(const char16_t* raw, const char16_t* end) {
    return raw != end && *raw == u'"' ? raw + 1 : raw;
}

// The closing mark is judged on the decoded result, so a final "&quot;" goes as well.
std::size_t WithoutClosingQuote(const char16_t* decoded, std::size_t length) {
    return length > 0 && decoded[length - 1] == u'"' ? length - 1 : length;
}

}  // namespace

char16_t* DecodeXmlText(const char16_t* raw) {
    if (raw == nullptr) raw = u"";
    const char16_t* end = raw + std::char_traits<char16_t>::length(raw);
    const char16_t* from = SkipOpeningQuote(raw, end);
    if (FindAmpersand(from, end) == end) {
        // Nothing to decode: the length is known without a counting pass, and the block has exactly it.
        const std::size_t kept = WithoutClosingQuote(from, static_cast<std::size_t>(end - from));
        char16_t* copy = AllocateXmlString(kept);
        if (copy == nullptr) return nullptr;
        if (kept > 0) std::memcpy(copy, from, kept * sizeof(char16_t));
        copy[kept] = 0;
        return copy;
    }
    char16_t* decoded = AllocateXmlString(CountDecoded(from, end));
    if (decoded == nullptr) return nullptr;
    const std::size_t kept = WithoutClosingQuote(decoded, DecodeInto(from, end, decoded));
    decoded[kept] = 0;
    return decoded;
}

std::size_t DecodeXmlSliceInto(const char16_t* raw, std::size_t length, char16_t* out) {
    if (length == 0) {
        out[0] = 0;
        return 0;
    }
    const char16_t* end = raw + length;
    const char16_t* from = SkipOpeningQuote(raw, end);
    const std::size_t kept = WithoutClosingQuote(out, DecodeInto(from, end, out));
    out[kept] = 0;
    return kept;
}

char16_t* DecodeXmlSlice(XmlParseArena* arena, const char16_t* raw, std::size_t length) {
    if (raw == nullptr) raw = u"";  // with a length of 0
    const char16_t* end = raw + length;
    const char16_t* from = SkipOpeningQuote(raw, end);
    if (FindAmpersand(from, end) == end) {
        // Nothing to decode: one string of the exact size, and a copy.
        const std::size_t kept = WithoutClosingQuote(from, static_cast<std::size_t>(end - from));
        char16_t* copy = AllocateXmlArenaString(arena, kept);
        if (copy == nullptr) return nullptr;
        if (kept > 0) std::memcpy(copy, from, kept * sizeof(char16_t));
        copy[kept] = 0;
        return copy;
    }
    // Room for the raw units is enough; what decoding leaves over goes back to the arena at once, so the
    // string still takes its exact size, without a counting pass.
    char16_t* decoded = AllocateXmlArenaString(arena, length);
    if (decoded == nullptr) return nullptr;
    const std::size_t kept = DecodeXmlSliceInto(raw, length, decoded);
    TrimXmlArenaString(arena, decoded, length, kept);
    return decoded;
}
