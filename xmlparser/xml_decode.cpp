// Decoding of the raw names, values and texts that the build loop hands a tree: entities and quote marks.
#include <cstddef>

#include "platform/text/unit_scan.h"
#include "xmlparser/xml_decode.h"
#include "xmlparser/xml_parse_tables.h"

namespace {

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

// Decodes [from, end) into `out`, which has room for end - from units (decoding never lengthens a string):
// the runs between entities are copied as they are found. Returns the number of units written. `out` may be
// the very units it decodes, or lie before them: every unit is read before a store can reach it, as stores
// never run ahead of loads.
std::size_t DecodeInto(const char16_t* from, const char16_t* end, char16_t* out) {
    char16_t* const start = out;
    const char16_t* p = from;
    for (;;) {
        const std::size_t copied = platform::CopyUnitsUntil(p, end, u'&', out);
        p += copied;
        out += copied;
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
