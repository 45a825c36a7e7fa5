// Copies a parse-tree node and everything below it into a CElement, walking with an explicit stack so that
// nesting depth costs heap, not the thread's stack.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "xmldoc/element.h"
#include "xmlparser/reference/xml_parse_tree.h"

namespace KelXmlDoc {

namespace {

// The units of a NUL-terminated parse-tree string before its NUL, four at a time: most of what a load copies
// is long texts and values, and no unit after the NUL is ever read.
std::size_t UnitCount(const char16_t* text) {
    const char16_t* unit = text;
    for (;; unit += 4) {
        if (unit[0] == 0) return static_cast<std::size_t>(unit - text);
        if (unit[1] == 0) return static_cast<std::size_t>(unit - text) + 1;
        if (unit[2] == 0) return static_cast<std::size_t>(unit - text) + 2;
        if (unit[3] == 0) return static_cast<std::size_t>(unit - text) + 3;
    }
}

// Makes `target` a copy of the parse-tree string (empty for a null one), in the element's storage.
void CopyInto(CElement& element, TreeString& target, const char16_t* text) {
    if (text == nullptr) {
        element.Empty(target);
        return;
    }
    const std::size_t count = UnitCount(text);
    element.StoreUnits(target, count, [text, count](char16_t* out) {
        std::memcpy(out, text, count * sizeof(char16_t));
        return count;
    });
}

// Empties the element for a fresh fill; its containers stay attached.
void BeginElement(CElement& element, const XmlParseNode& node) {
    if (element.attributes != nullptr && element.attributes->GetCount() > 0) element.attributes->RemoveAll();
    if (element.children != nullptr && element.children->GetCount() > 0) element.children->RemoveAll();
    CopyInto(element, element.name, node.name);
    element.Empty(element.text);
}

}  // namespace

void CElement::BuildFromParseNode(const XmlParseNode* node) {
    struct Pending {
        const XmlParseNode* node;
        CElement* element;
        int32_t nextItem;
    };
    std::vector<Pending> stack;
    BeginElement(*this, *node);
    stack.push_back({node, this, 0});

    while (!stack.empty()) {
        Pending& top = stack.back();
        if (top.nextItem >= top.node->count) {
            stack.pop_back();
            continue;
        }
        const XmlParseItem& item = top.node->items[top.nextItem++];
        switch (item.kind) {
            case XmlItemAttribute: {
                const auto* source = static_cast<const XmlParseAttribute*>(item.data);
                CAttribute& attribute = top.element->AddAttribute();
                CopyInto(*top.element, attribute.name, source->name);
                CopyInto(*top.element, attribute.value, source->value);
                break;
            }
            case XmlItemElement: {
                const auto* childNode = static_cast<const XmlParseNode*>(item.data);
                CElement& child = top.element->AddChild();
                BeginElement(child, *childNode);
                stack.push_back({childNode, &child, 0});
                break;
            }
            case XmlItemText:
                // Each text item replaces the one before: the element keeps its last text.
                CopyInto(*top.element, top.element->text, static_cast<const XmlParseText*>(item.data)->text);
                break;
            default:
                // Verbatim sections (CDATA, comments, DOCTYPE, ...) do not reach the element tree.
                break;
        }
    }
}

}  // namespace KelXmlDoc
