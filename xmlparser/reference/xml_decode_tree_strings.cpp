// The parse tree's decoded strings: a heap block of its own (DecodeXmlText) or room in the tree's arena
// (DecodeXmlSlice), each decoded by the decoder the build loop's trees use.
#include <string>

#include "xmlparser/reference/xml_alloc.h"
#include "xmlparser/reference/xml_arena.h"
#include "xmlparser/reference/xml_parse_tree.h"

char16_t* DecodeXmlText(const char16_t* raw) {
    if (raw == nullptr) raw = u"";
    const std::size_t length = std::char_traits<char16_t>::length(raw);
    char16_t* decoded = AllocateXmlString(length);
    if (decoded == nullptr) return nullptr;
    DecodeXmlSliceInto(raw, length, decoded);
    return decoded;
}

char16_t* DecodeXmlSlice(XmlParseArena* arena, const char16_t* raw, std::size_t length) {
    if (raw == nullptr) raw = u"";  // with a length of 0
    // Room for the raw units is enough; what decoding leaves over goes back to the arena at once.
    char16_t* decoded = AllocateXmlArenaString(arena, length);
    if (decoded == nullptr) return nullptr;
    TrimXmlArenaString(arena, decoded, length, DecodeXmlSliceInto(raw, length, decoded));
    return decoded;
}
