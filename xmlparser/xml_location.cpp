// Locating a position of a text by its line breaks.
#include "xmlparser/xml_location.h"

#include <cstdint>

#include "platform/text/unit_scan.h"

namespace {
int32_t SaturatedInt32(std::size_t value) {
    return value > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(value);
}

}  // namespace

void CountXmlLines(XmlLineCensus* census, const char16_t* text, std::size_t upTo) {
    if (upTo <= census->counted) return;
    // Nearly every unit of a text a document is filled from is counted here once.
    const std::size_t newlines = platform::CountUnit(text + census->counted, text + upTo, u'\n');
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
