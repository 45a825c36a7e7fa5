// Building and releasing the parse tree: the add operations, item-array growth and the release, all on the
// tree's arena.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "xmlparser/reference/xml_arena.h"
#include "xmlparser/reference/xml_parse_tree.h"

namespace {
// Capacities run 0, 5, 10, 20, 40 and so on; any capacity below 5, 0 included, grows straight to
// 5.
constexpr int32_t kFirstItemCapacity = 5;

// Pointer-aligned, uninitialised room for one Record in the arena, so each caller assigns the
// whole record; null when the heap is exhausted.
template <typename Record>
Record* AllocateRecord(XmlParseArena* arena) {
    return static_cast<Record*>(AllocateXmlArenaRecord(arena, sizeof(Record)));
}

// A null raw string counts as 0 units, which DecodeXmlSlice turns into the empty string.
std::size_t RawLength(const char16_t* raw) { return raw == nullptr ? 0 : std::char_traits<char16_t>::length(raw); }

// Every node of a tree holds the same arena pointer, but only the root it was created for is
// recorded as its owner, so clearing any other node leaves the arena alone.
bool OwnsArena(const XmlParseNode* node) { return node->arena != nullptr && node->arena->owner == node; }
}  // namespace

XmlParseArena* XmlTreeArena(XmlParseNode* node) {
    // Fast path: nodes made by the add operations already carry the arena.
    if (node->arena != nullptr) return node->arena;
    // Only a root made by hand, or a node linked into such a tree by hand, gets here; the add operations
    // hand the arena down to every child they make.
    XmlParseNode* root = node;
    while (root->parent != nullptr && root->arena == nullptr) root = root->parent;
    // When creation fails, both pointers stay null and null is returned, so a later add tries
    // again.
    if (root->arena == nullptr) root->arena = CreateXmlParseArena(root);
    node->arena = root->arena;
    return node->arena;
}

// Example: capacity 0 gives 5, 5 gives 10, 1,200,000,000 (above INT32_MAX / 2) gives INT32_MAX,
// and INT32_MAX gives false.
bool GrowXmlItems(XmlParseNode* node) {
    const int32_t capacity = node->capacity;
    int32_t grown;
    if (capacity < kFirstItemCapacity) {
        grown = kFirstItemCapacity;
    } else if (capacity == INT32_MAX) {
        return false;
    } else {
        grown = capacity > INT32_MAX / 2 ? INT32_MAX : capacity * 2;
    }
    // Checked before the multiplication below, which could otherwise wrap where size_t is 32 bits
    // wide.
    if (static_cast<std::size_t>(grown) > SIZE_MAX / sizeof(XmlParseItem)) return false;
    XmlParseArena* arena = XmlTreeArena(node);
    if (arena == nullptr) return false;
    auto* items = static_cast<XmlParseItem*>(
        AllocateXmlArenaRecord(arena, static_cast<std::size_t>(grown) * sizeof(XmlParseItem)));
    if (items == nullptr) return false;
    // Only the used slots are copied; a node without items may have a null array, so the copy is
    // skipped then.
    if (node->count > 0) std::memcpy(items, node->items, static_cast<std::size_t>(node->count) * sizeof(XmlParseItem));
    // A large array has a heap block of its own and goes at once; a small one stays in its chunk, at most
    // as much again as the arrays in use.
    ReleaseXmlArenaRecord(arena, node->items, static_cast<std::size_t>(capacity) * sizeof(XmlParseItem));
    // The node changes only after allocation and copy have succeeded, so a failure leaves its
    // items as they were.
    node->items = items;
    node->capacity = grown;
    return true;
}

bool AppendXmlItem(XmlParseNode* node, uint32_t kind, void* data) {
    // A new node has count == capacity == 0, so its first item triggers the first growth.
    if (node->count == node->capacity && !GrowXmlItems(node)) return false;
    node->items[node->count] = XmlParseItem{kind, data};
    ++node->count;
    return true;
}

XmlParseNode* AddXmlElementSlice(XmlParseNode* node, const char16_t* rawName, std::size_t nameLength,
                                 int32_t isPi) {
    // Each step's result is checked before the next; on failure, room already taken stays in the
    // arena until release, and the node's items are unchanged.
    XmlParseArena* arena = XmlTreeArena(node);
    if (arena == nullptr) return nullptr;
    char16_t* name = DecodeXmlSlice(arena, rawName, nameLength);
    if (name == nullptr) return nullptr;
    auto* child = AllocateRecord<XmlParseNode>(arena);
    if (child == nullptr) return nullptr;
    *child = XmlParseNode{name, 0, 0, isPi, nullptr, node, arena};
    return AppendXmlItem(node, XmlItemElement, child) ? child : nullptr;
}

XmlParseAttribute* AddXmlAttributeSlice(XmlParseNode* node, const char16_t* rawName, std::size_t nameLength,
                                        const char16_t* rawValue, std::size_t valueLength) {
    XmlParseArena* arena = XmlTreeArena(node);
    if (arena == nullptr) return nullptr;
    char16_t* name = DecodeXmlSlice(arena, rawName, nameLength);
    if (name == nullptr) return nullptr;
    // A null rawValue forces length 0, so the stored value is an empty string and never null.
    char16_t* value = DecodeXmlSlice(arena, rawValue, rawValue == nullptr ? 0 : valueLength);
    if (value == nullptr) return nullptr;
    auto* attribute = AllocateRecord<XmlParseAttribute>(arena);
    if (attribute == nullptr) return nullptr;
    *attribute = XmlParseAttribute{name, value};
    return AppendXmlItem(node, XmlItemAttribute, attribute) ? attribute : nullptr;
}

XmlParseText* AddXmlTextSlice(XmlParseNode* node, const char16_t* rawText, std::size_t length) {
    XmlParseArena* arena = XmlTreeArena(node);
    if (arena == nullptr) return nullptr;
    char16_t* text = DecodeXmlSlice(arena, rawText, length);
    if (text == nullptr) return nullptr;
    auto* record = AllocateRecord<XmlParseText>(arena);
    if (record == nullptr) return nullptr;
    record->text = text;
    return AppendXmlItem(node, XmlItemText, record) ? record : nullptr;
}

XmlParseVerbatim* AddXmlVerbatimSlice(XmlParseNode* node, const XmlVerbatimSection* section,
                                      const char16_t* content, std::size_t length) {
    XmlParseArena* arena = XmlTreeArena(node);
    if (arena == nullptr) return nullptr;
    // Verbatim content is kept raw rather than decoded, so it is copied into exactly `length`
    // units plus the NUL, with nothing to trim.
    char16_t* copy = AllocateXmlArenaString(arena, length);
    if (copy == nullptr) return nullptr;
    if (length > 0) std::memcpy(copy, content, length * sizeof(char16_t));
    copy[length] = 0;
    auto* record = AllocateRecord<XmlParseVerbatim>(arena);
    if (record == nullptr) return nullptr;
    *record = XmlParseVerbatim{section->open, copy, section->close};
    return AppendXmlItem(node, XmlItemVerbatim, record) ? record : nullptr;
}

XmlParseNode* AddXmlElement(XmlParseNode* node, char16_t* rawName, int32_t isPi) {
    XmlParseNode* child = AddXmlElementSlice(node, rawName, RawLength(rawName), isPi);
    // The raw name is freed whether or not the add succeeded, because the slice variant already
    // decoded it into the arena.
    std::free(rawName);
    return child;
}

XmlParseAttribute* AddXmlAttribute(XmlParseNode* node, char16_t* rawName, char16_t* rawValue) {
    XmlParseAttribute* attribute =
        AddXmlAttributeSlice(node, rawName, RawLength(rawName), rawValue, RawLength(rawValue));
    std::free(rawName);
    std::free(rawValue);
    return attribute;
}

XmlParseText* AddXmlText(XmlParseNode* node, char16_t* rawText) {
    XmlParseText* text = AddXmlTextSlice(node, rawText, RawLength(rawText));
    std::free(rawText);
    return text;
}

void FreeXmlParseItem(XmlParseItem* item) {
    // The slot's record itself stays in the arena; only the slot forgets it.
    if (item == nullptr || item->kind == XmlItemNone) return;
    // An element below the root never owns its arena, so this drops its subtree without a walk.
    if (item->kind == XmlItemElement) ClearXmlParseNode(static_cast<XmlParseNode*>(item->data));
    item->data = nullptr;
    item->kind = XmlItemNone;
}

void ClearXmlParseNode(XmlParseNode* node) {
    if (node == nullptr) return;
    // After the root's arena is released its pointer is nulled, so a later add on the root makes a
    // fresh arena through XmlTreeArena.
    if (OwnsArena(node)) {
        ReleaseXmlParseArena(node->arena);
        node->arena = nullptr;
    }
    // Any other node keeps its way to the tree's arena, so items can still be added to it.
    node->name = nullptr;
    node->items = nullptr;
    node->count = 0;
    node->capacity = 0;
}

void ReleaseXmlParseTree(XmlParseNode* root) {
    if (root == nullptr) return;
    ClearXmlParseNode(root);
    // The root record is a heap block of its own rather than arena room, so it is freed after the
    // arena.
    std::free(root);
}
