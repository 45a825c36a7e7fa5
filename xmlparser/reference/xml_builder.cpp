// The tree builder over the parse tree: the build loop (xml_build_loop.h) filling XmlParseNode records.
#include "xmlparser/reference/xml_builder.h"

#include <cstring>

#include "xmlparser/reference/xml_alloc.h"
#include "xmlparser/xml_build_loop.h"

namespace {

// The parse tree as the build loop sees it: every add is one of the tree's add operations on a slice.
class ParseTreeFill {
public:
    using Node = XmlParseNode*;

    const char16_t* Name(Node node) const { return node->name; }
    bool IsPi(Node node) const { return node->isPi == 1; }
    Node Parent(Node node) const { return node->parent; }

    Node AddElement(Node node, const char16_t* rawName, std::size_t length, bool isPi) {
        return AddXmlElementSlice(node, rawName, length, isPi ? 1 : 0);
    }
    bool AddAttribute(Node node, const char16_t* rawName, std::size_t nameLength, const char16_t* rawValue,
                      std::size_t valueLength) {
        return AddXmlAttributeSlice(node, rawName, nameLength, rawValue, valueLength) != nullptr;
    }
    bool AddText(Node node, const char16_t* rawText, std::size_t length) {
        return AddXmlTextSlice(node, rawText, length) != nullptr;
    }
    bool AddVerbatim(Node node, const XmlVerbatimSection* section, const char16_t* content, std::size_t length) {
        return AddXmlVerbatimSlice(node, section, content, length) != nullptr;
    }
};

}  // namespace

bool ParseXmlContent(XmlParseState* state, XmlParseNode* node) {
    ParseTreeFill tree;
    return xml_build::BuildLoop<ParseTreeFill>(tree, state).Run(node);
}

bool AddXmlVerbatim(XmlParseNode* node, XmlParseState* state, const XmlVerbatimSection* verbatim) {
    ParseTreeFill tree;
    return xml_build::BuildLoop<ParseTreeFill>(tree, state).AddVerbatim(node, verbatim);
}

char16_t* CopyXmlChars(const char16_t* start, std::size_t n) {
    char16_t* copy = AllocateXmlString(n);
    if (copy == nullptr) return nullptr;
    if (n > 0) std::memcpy(copy, start, n * sizeof(char16_t));
    copy[n] = 0;
    return copy;
}
