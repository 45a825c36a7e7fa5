// Decoding of raw names, values and texts on their way into the parse tree: entities and quote marks.
#include <cstddef>

#include "xmlparser/xml_alloc.h"
#include "xmlparser/xml_chars.h"
#include "xmlparser/xml_parse_tree.h"

namespace {
// One pass over `from`; writes the decoded units to `out` when it is not null, and returns their number.
// Counting and filling share this pass so that both always agree on the length.
std::size_t DecodeEntities(const char16_t* from, char16_t* out) {
    std::size_t emitted = 0;
    const char16_t* p = from;
    while (*p != 0) {
        char16_t unit = *p;
        const char16_t* next = p + 1;
        for (const XmlEntityRow* row = XmlEntities; row->text != nullptr; ++row) {
            if (const char16_t* after = MatchXmlPrefix(p, row->text, XmlCase::Exact)) {
                unit = row->character;
                next = after;
                break;
            }
        }
        if (out != nullptr) out[emitted] = unit;
        ++emitted;
        p = next;
    }
    return emitted;
}
}  // namespace

char16_t* DecodeXmlText(const char16_t* raw) {
    if (raw == nullptr) raw = u"";
    // Only a double quote is taken for a delimiter; an apostrophe-quoted value keeps its marks.
    const char16_t* from = raw[0] == u'"' ? raw + 1 : raw;
    std::size_t length = DecodeEntities(from, nullptr);
    char16_t* decoded = AllocateXmlString(length);
    if (decoded == nullptr) return nullptr;
    DecodeEntities(from, decoded);
    // The closing mark is judged on the decoded result, so a final "&quot;" goes as well.
    if (length > 0 && decoded[length - 1] == u'"') --length;
    decoded[length] = 0;
    return decoded;
}
