// The compact notation for parse trees used by the parser's tests.
#include "tests/xmlparser/parse_tree_dump.h"

#include <cstdio>
#include <memory>

#include "xmlparser/reference/xml_parser.h"

std::string DumpXmlString(const char16_t* text) {
    std::string out;
    for (const char16_t* p = text; *p != 0; ++p) {
        const char16_t c = *p;
        if (c == u'\n') {
            out += "\\n";
        } else if (c == u'\r') {
            out += "\\r";
        } else if (c == u'\t') {
            out += "\\t";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "\\u{%04X}", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out;
}

namespace {
// Casts item.data by the item's kind; an unknown kind prints "<kind N>" so the dump still
// completes and the test shows the value.
std::string DumpItem(const XmlParseItem& item) {
    switch (item.kind) {
        case XmlItemAttribute: {
            const auto* attribute = static_cast<const XmlParseAttribute*>(item.data);
            return "@" + DumpXmlString(attribute->name) + "=" + DumpXmlString(attribute->value);
        }
        case XmlItemElement: {
            const auto* element = static_cast<const XmlParseNode*>(item.data);
            // Recurses through DumpXmlItems for the child's own items; a "?" marks a node with
            // isPi set.
            return (element->isPi ? "?" : "") + DumpXmlString(element->name) + "{" + DumpXmlItems(element) + "}";
        }
        case XmlItemText:
            return "\"" + DumpXmlString(static_cast<const XmlParseText*>(item.data)->text) + "\"";
        case XmlItemVerbatim: {
            const auto* verbatim = static_cast<const XmlParseVerbatim*>(item.data);
            return DumpXmlString(verbatim->open) + "|" + DumpXmlString(verbatim->content) + "|" +
                   DumpXmlString(verbatim->close);
        }
        default:
            return "<kind " + std::to_string(item.kind) + ">";
    }
}
}  // namespace

std::string DumpXmlItems(const XmlParseNode* node) {
    std::string out;
    // Items are joined by single spaces; a node with no items gives an empty string.
    for (int32_t i = 0; i < node->count; ++i) {
        if (i > 0) out += ' ';
        out += DumpItem(node->items[i]);
    }
    return out;
}

std::string ParseAndDump(std::u16string_view text) {
    // A block of exactly size plus one, so any read past the NUL leaves the allocation and the
    // sanitizers catch it.
    std::unique_ptr<char16_t[]> exact(new char16_t[text.size() + 1]);
    text.copy(exact.get(), text.size());
    exact[text.size()] = 0;
    // Sentinels: a field the parser leaves unwritten shows as -100 in the error string.
    XmlParseResult result{-100, -100, -100};
    XmlParseNode* root = ParseXmlText(exact.get(), &result);
    if (root == nullptr) {
        return "error " + std::to_string(result.code) + " at " + std::to_string(result.line) + ":" +
               std::to_string(result.column);
    }
    // A tree that comes with a nonzero code is reported as such instead of being dumped, so the
    // expected strings never mistake it for a clean parse.
    std::string dump = result.code == 0 ? DumpXmlItems(root) : "code " + std::to_string(result.code) + " with a tree";
    ReleaseXmlParseTree(root);
    return dump;
}
