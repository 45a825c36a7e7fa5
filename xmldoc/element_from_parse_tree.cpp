// Copies a parse-tree node and everything below it into a CElement, walking with an explicit stack so that
// nesting depth costs heap, not the thread's stack.
#include <vector>

#include "xmldoc/element.h"
#include "xmlparser/xml_parse_tree.h"

namespace KelXmlDoc {

namespace {

std::u16string CopyOrEmpty(const char16_t* text) { return text == nullptr ? std::u16string() : std::u16string(text); }

// Empties the element for a fresh fill; its containers stay attached.
void BeginElement(CElement& element, const XmlParseNode& node) {
    if (element.attributes != nullptr && element.attributes->GetCount() > 0) element.attributes->RemoveAll();
    if (element.children != nullptr && element.children->GetCount() > 0) element.children->RemoveAll();
    element.name = CopyOrEmpty(node.name);
    element.text.clear();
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
                attribute.name = CopyOrEmpty(source->name);
                attribute.value = CopyOrEmpty(source->value);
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
                top.element->text = CopyOrEmpty(static_cast<const XmlParseText*>(item.data)->text);
                break;
            default:
                // Verbatim sections (CDATA, comments, DOCTYPE, ...) do not reach the element tree.
                break;
        }
    }
}

}  // namespace KelXmlDoc
