// Fuzz target: any UTF-16 text through ParseXmlText, then the properties every outcome has: a located error
// of the grammar's own codes, or a tree whose records are consistent, released without a leak; and the same
// text read straight into a document gives that tree's first element, or that error.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "xmldoc/document.h"
#include "xmldoc/element_from_text.h"
#include "xmlparser/reference/xml_parser.h"

using fuzz_support::Check;

namespace {

bool FromVerbatimTable(const XmlParseVerbatim& section) {
    for (const XmlVerbatimSection* row = XmlVerbatimSections; row->open != nullptr; ++row) {
        if (section.open == row->open && section.close == row->close) return true;
    }
    return false;
}

// An explicit stack: the input may nest as deep as it is long.
void CheckTree(const XmlParseNode* root) {
    std::vector<const XmlParseNode*> pending{root};
    while (!pending.empty()) {
        const XmlParseNode* node = pending.back();
        pending.pop_back();
        Check(node->count >= 0 && node->count <= node->capacity, "0 <= count <= capacity");
        Check((node->name == nullptr) == (node == root), "every node but the root has a name");
        Check(node->isPi == 0 || node->isPi == 1, "isPi is a flag");
        // The start tag is read before the content, and the root has none.
        bool contentSeen = node == root;
        for (int32_t index = 0; index < node->count; ++index) {
            const XmlParseItem& item = node->items[index];
            Check(item.data != nullptr, "a used slot owns its record");
            if (item.kind == XmlItemAttribute) {
                const auto* attribute = static_cast<const XmlParseAttribute*>(item.data);
                Check(!contentSeen, "attributes come first, and never in the root");
                Check(attribute->name != nullptr && attribute->value != nullptr, "an attribute has name and value");
                continue;
            }
            contentSeen = true;
            if (item.kind == XmlItemElement) {
                const auto* child = static_cast<const XmlParseNode*>(item.data);
                Check(child->parent == node, "a child's parent link names the node holding it");
                pending.push_back(child);
            } else if (item.kind == XmlItemText) {
                Check(static_cast<const XmlParseText*>(item.data)->text != nullptr, "a text item has its text");
            } else {
                Check(item.kind == XmlItemVerbatim, "a used slot has kind 1 to 4");
                const auto* section = static_cast<const XmlParseVerbatim*>(item.data);
                Check(section->content != nullptr && FromVerbatimTable(*section), "a verbatim item is complete");
            }
        }
    }
}

bool SameTree(const KelXmlDoc::CElement& left, const KelXmlDoc::CElement& right) {
    std::vector<std::pair<const KelXmlDoc::CElement*, const KelXmlDoc::CElement*>> pending{{&left, &right}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (a->name != b->name || a->text != b->text || a->GetAttributeCount() != b->GetAttributeCount()) {
            return false;
        }
        for (int32_t index = 0; index < a->GetAttributeCount(); ++index) {
            const KelXmlDoc::CAttribute* x = a->GetAttributes()->GetAt(index);
            const KelXmlDoc::CAttribute* y = b->GetAttributes()->GetAt(index);
            if (x->name != y->name || x->value != y->value) return false;
        }
        const int32_t children = a->GetChildren() == nullptr ? 0 : a->GetChildren()->GetCount();
        if (children != (b->GetChildren() == nullptr ? 0 : b->GetChildren()->GetCount())) return false;
        for (int32_t index = 0; index < children; ++index) {
            pending.emplace_back(a->GetChildren()->GetAt(index), b->GetChildren()->GetAt(index));
        }
    }
    return true;
}

// A document reads the text straight into its tree, decoding the strings over the text's own units (an
// exact-size block again): the tree is the first top-level element of the parse tree, the error the
// parse's.
void CheckDocumentFill(const std::u16string& units, const XmlParseNode* root, const XmlParseResult& parsed) {
    auto* text = static_cast<char16_t*>(std::malloc((units.size() + 1) * sizeof(char16_t)));
    if (text == nullptr) return;
    std::copy(units.begin(), units.end(), text);
    text[units.size()] = 0;
    KelXmlDoc::CDocument document;
    XmlParseResult filled{-100, -100, -100};
    const auto fill = [text, &filled](KelXmlDoc::CElement& tree) {
        return KelXmlDoc::FillFromConsumableXmlText(tree, text, &filled);
    };
    const bool complete = document.ReplaceTree(fill, text);
    Check(complete == (root != nullptr), "the document fills exactly when the text parses");
    if (!complete) {
        Check(filled.code == parsed.code && filled.line == parsed.line && filled.column == parsed.column,
              "the document's error is the parser's, at the same place");
        return;
    }
    KelXmlDoc::CDocument copied;
    for (int32_t index = 0; index < root->count; ++index) {
        if (root->items[index].kind == XmlItemElement) {
            copied.GetRoot().BuildFromParseNode(static_cast<const XmlParseNode*>(root->items[index].data));
            break;
        }
    }
    Check(SameTree(document.GetRoot(), copied.GetRoot()), "the document's tree is the parse tree's first element");
}

}  // namespace

int FuzzXmlParser(const uint8_t* data, std::size_t size) {
    const std::u16string units = fuzz_support::Utf16Units(data, size);
    // An exact-size block, so a read past the terminating NUL is caught by the address sanitizer.
    const std::unique_ptr<char16_t[]> text(new char16_t[units.size() + 1]);
    std::copy(units.begin(), units.end(), text.get());
    text[units.size()] = 0;

    XmlParseResult result{-100, -100, -100};
    XmlParseNode* root = ParseXmlText(text.get(), &result);
    CheckDocumentFill(std::u16string(text.get()), root, result);
    if (root != nullptr) {
        Check(result.code == 0, "a tree comes with code 0");
        CheckTree(root);
        ReleaseXmlParseTree(root);
        return 0;
    }
    // Only the grammar's codes: running out of memory needs the test hook, which nothing here arms.
    Check(result.code >= 3 && result.code <= 7, "a failed parse reports a code from 3 to 7");
    Check(result.line >= 1 && result.column >= 1, "line and column count from 1");
    // Each unit before the stop moves either the line or the column on, never both.
    const std::size_t length = std::char_traits<char16_t>::length(text.get());
    Check(static_cast<std::size_t>(result.line - 1) + static_cast<std::size_t>(result.column - 1) <= length,
          "the location lies within the text");
    return 0;
}
