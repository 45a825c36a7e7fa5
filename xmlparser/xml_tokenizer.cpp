// The tokenizer's public operations, over the inline scans that the builder uses directly.
#include "xmlparser/xml_tokenizer.h"

#include <cstdint>

#include "xmlparser/xml_chars.h"
#include "xmlparser/xml_token_scan.h"

void InitXmlParseState(XmlParseState* state, const char16_t* text) {
    uint64_t secondUnits = 0;
    for (const XmlVerbatimSection* row = XmlVerbatimSections; row->open != nullptr; ++row) {
        const char16_t second = row->open[0] == 0 ? 0 : row->open[1];
        // A one-unit opening would match whatever follows it.
        if (second == 0) secondUnits = ~uint64_t{0};
        // The opening is matched ignoring ASCII case: both cases of a letter pass.
        const char16_t lower = FoldXmlAsciiCase(second);
        const auto upper = static_cast<char16_t>(lower >= u'a' && lower <= u'z' ? lower - u'a' + u'A' : lower);
        secondUnits |= xml_scan::SecondUnitBit(lower) | xml_scan::SecondUnitBit(upper);
    }
    *state = XmlParseState{text, text, XmlErrorNone, nullptr, 0, 1, XmlVerbatimSections, secondUnits};
}

char16_t SkipXmlWhitespace(XmlParseState* state) { return xml_scan::SkipWhitespace(state); }

void SkipXmlTextRunTokens(XmlParseState* state) { xml_scan::SkipTextRunTokens(state); }

XmlToken NextXmlToken(XmlParseState* state) { return xml_scan::NextToken(state); }
