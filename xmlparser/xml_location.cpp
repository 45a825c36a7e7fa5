// Locating a position of a text by its line breaks, counted eight units a step where SSE2 is.
#include "xmlparser/xml_location.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
int32_t SaturatedInt32(std::size_t value) {
    return value > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(value);
}

}  // namespace

void CountXmlLines(XmlLineCensus* census, const char16_t* text, std::size_t upTo) {
    if (upTo <= census->counted) return;
    const char16_t* const end = text + upTo;
    const char16_t* p = text + census->counted;
    std::size_t newlines = 0;
    // Nearly every unit of a text is counted here once, so eight are looked at per step where SSE2 is.
#if defined(__SSE2__)
    // Each lane of `found` counts the line feeds of its position (a match is -1, subtracted); the lanes are
    // added up before they could overflow.
    const __m128i lineFeeds = _mm_set1_epi16(static_cast<short>(u'\n'));
    while (end - p >= 8) {
        __m128i found = _mm_setzero_si128();
        for (int steps = 0; steps < 32767 && end - p >= 8; ++steps, p += 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            found = _mm_sub_epi16(found, _mm_cmpeq_epi16(units, lineFeeds));
        }
        alignas(16) uint16_t lanes[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), found);
        for (uint16_t lane : lanes) newlines += lane;
    }
#endif
    for (; p != end; ++p) newlines += *p == u'\n' ? 1 : 0;
    if (newlines > 0) {
        std::size_t last = upTo - 1;
        while (text[last] != u'\n') --last;
        census->newlines += newlines;
        census->lineStart = last + 1;
    }
    census->counted = upTo;
}

void LocateXmlPositionFrom(XmlLineCensus census, const char16_t* text, std::size_t position,
                           XmlParseResult* result) {
    CountXmlLines(&census, text, position);
    result->line = SaturatedInt32(census.newlines + 1);
    result->column = SaturatedInt32(position - census.lineStart + 1);
}

void LocateXmlPosition(const char16_t* text, std::size_t position, XmlParseResult* result) {
    LocateXmlPositionFrom(XmlLineCensus{0, 0, 0}, text, position, result);
}
