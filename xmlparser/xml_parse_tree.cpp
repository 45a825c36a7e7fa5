// Building and releasing the parse tree: the add operations, item-array growth and the release walk.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "xmlparser/xml_alloc.h"
#include "xmlparser/xml_parse_tree.h"

namespace {
constexpr int32_t FirstItemCapacity = 5;

template <typename Record>
Record* AllocateRecord() {
    return static_cast<Record*>(AllocateXmlBlock(sizeof(Record)));
}
}  // namespace

bool GrowXmlItems(XmlParseNode* node) {
    const int32_t capacity = node->capacity;
    int32_t grown;
    if (capacity < FirstItemCapacity) {
        grown = FirstItemCapacity;
    } else if (capacity == INT32_MAX) {
        return false;
    } else {
        grown = capacity > INT32_MAX / 2 ? INT32_MAX : capacity * 2;
    }
    if (static_cast<std::size_t>(grown) > SIZE_MAX / sizeof(XmlParseItem)) return false;
    auto* items = static_cast<XmlParseItem*>(AllocateXmlBlock(static_cast<std::size_t>(grown) * sizeof(XmlParseItem)));
    if (items == nullptr) return false;
    if (node->count > 0) std::memcpy(items, node->items, static_cast<std::size_t>(node->count) * sizeof(XmlParseItem));
    std::free(node->items);
    node->items = items;
    node->capacity = grown;
    return true;
}

bool AppendXmlItem(XmlParseNode* node, uint32_t kind, void* data) {
    if (node->count == node->capacity && !GrowXmlItems(node)) {
        XmlParseItem orphan{kind, data};
        FreeXmlParseItem(&orphan);
        return false;
    }
    node->items[node->count] = XmlParseItem{kind, data};
    ++node->count;
    return true;
}

XmlParseNode* AddXmlElement(XmlParseNode* node, char16_t* rawName, int32_t isPi) {
    char16_t* name = DecodeXmlText(rawName);
    std::free(rawName);
    if (name == nullptr) return nullptr;
    auto* child = AllocateRecord<XmlParseNode>();
    if (child == nullptr) {
        std::free(name);
        return nullptr;
    }
    *child = XmlParseNode{name, 0, 0, isPi, nullptr, node};
    return AppendXmlItem(node, XmlItemElement, child) ? child : nullptr;
}

XmlParseAttribute* AddXmlAttribute(XmlParseNode* node, char16_t* rawName, char16_t* rawValue) {
    char16_t* name = DecodeXmlText(rawName);
    std::free(rawName);
    char16_t* value = DecodeXmlText(rawValue);
    std::free(rawValue);
    auto* attribute = name != nullptr && value != nullptr ? AllocateRecord<XmlParseAttribute>() : nullptr;
    if (attribute == nullptr) {
        std::free(name);
        std::free(value);
        return nullptr;
    }
    *attribute = XmlParseAttribute{name, value};
    return AppendXmlItem(node, XmlItemAttribute, attribute) ? attribute : nullptr;
}

XmlParseText* AddXmlText(XmlParseNode* node, char16_t* rawText) {
    char16_t* text = DecodeXmlText(rawText);
    std::free(rawText);
    if (text == nullptr) return nullptr;
    auto* record = AllocateRecord<XmlParseText>();
    if (record == nullptr) {
        std::free(text);
        return nullptr;
    }
    record->text = text;
    return AppendXmlItem(node, XmlItemText, record) ? record : nullptr;
}

void FreeXmlParseItem(XmlParseItem* item) {
    if (item == nullptr || item->kind == XmlItemNone) return;
    switch (item->kind) {
        case XmlItemAttribute: {
            auto* attribute = static_cast<XmlParseAttribute*>(item->data);
            std::free(attribute->name);
            std::free(attribute->value);
            break;
        }
        case XmlItemElement:
            // ClearXmlParseNode walks the whole subtree itself, so this never nests deeper than one call.
            ClearXmlParseNode(static_cast<XmlParseNode*>(item->data));
            break;
        case XmlItemText:
            std::free(static_cast<XmlParseText*>(item->data)->text);
            break;
        case XmlItemVerbatim:
            // open and close point into XmlVerbatimSections.
            std::free(static_cast<XmlParseVerbatim*>(item->data)->content);
            break;
        default:
            break;
    }
    std::free(item->data);
    item->data = nullptr;
    item->kind = XmlItemNone;
}

namespace {
// Releases the item array and the name of a node that has no items left.
void ReleaseEmptyNode(XmlParseNode* node) {
    std::free(node->items);
    node->items = nullptr;
    node->capacity = 0;
    std::free(node->name);
    node->name = nullptr;
}
}  // namespace

void ClearXmlParseNode(XmlParseNode* top) {
    if (top == nullptr) return;
    // Depth-first without a stack of our own: items are taken from the back of each node's list, a child
    // element is entered as soon as it is met, and the parent link leads back once the child is empty.
    // Any nesting depth therefore costs the same few frames.
    XmlParseNode* node = top;
    for (;;) {
        while (node->count > 0) {
            XmlParseItem* item = &node->items[node->count - 1];
            if (item->kind == XmlItemElement && item->data != nullptr) {
                auto* child = static_cast<XmlParseNode*>(item->data);
                item->kind = XmlItemNone;
                item->data = nullptr;
                child->parent = node;  // the way back, whatever the link said before
                node = child;
                continue;
            }
            FreeXmlParseItem(item);
            --node->count;
        }
        ReleaseEmptyNode(node);
        if (node == top) return;
        XmlParseNode* parent = node->parent;
        std::free(node);
        node = parent;
        --node->count;  // the slot that held the child just released
    }
}

void ReleaseXmlParseTree(XmlParseNode* root) {
    if (root == nullptr) return;
    ClearXmlParseNode(root);
    std::free(root);
}
