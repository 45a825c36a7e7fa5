// The parse tree that the XML text parser builds: plain records and free functions, no exceptions.
// Every record, string and item array of a tree lives in the tree's arena (xml_arena.h), which its root
// owns: a tree is released as a whole, never record by record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "xmlparser/xml_decode.h"
#include "xmlparser/xml_parse_tables.h"

struct XmlParseArena;

enum XmlItemKind : uint32_t {
    XmlItemNone = 0,       // a slot that owns nothing
    XmlItemAttribute = 1,  // XmlParseAttribute
    XmlItemElement = 2,    // XmlParseNode
    XmlItemText = 3,       // XmlParseText
    XmlItemVerbatim = 4,   // XmlParseVerbatim
};

struct XmlParseItem {
    uint32_t kind;
    void* data;
};

struct XmlParseNode {
    char16_t* name;  // decoded; null in the root only
    int32_t count;
    int32_t capacity;  // 0, 5, 10, 20, 40, ...: doubling keeps a node with many items linear to build
    int32_t isPi;      // 1 when opened with "<?"
    XmlParseItem* items;
    XmlParseNode* parent;  // not owned; null in the root
    // The tree's storage, shared by every node and owned by the root. Null until the first item of a
    // hand-made root is added; a node made by the add operations always has it.
    XmlParseArena* arena = nullptr;
};

struct XmlParseAttribute {
    char16_t* name;
    char16_t* value;  // never null
};

struct XmlParseText {
    char16_t* text;
};

struct XmlParseVerbatim {
    const char16_t* open;  // points into XmlVerbatimSections, not owned
    char16_t* content;     // raw, undecoded
    const char16_t* close;
};

// Decoded copy of a raw string (null gives an empty string): the four entities, the quote-mark rule.
// A block of its own, released with std::free; null only when the heap is exhausted.
char16_t* DecodeXmlText(const char16_t* raw);

// The same decoding of the `length` units at `raw` (which need no NUL; null when `length` is 0), into the
// arena; null only when the heap is exhausted.
char16_t* DecodeXmlSlice(XmlParseArena* arena, const char16_t* raw, std::size_t length);

// The arena of the tree that `node` belongs to, made for the tree's root when it has none yet; null when
// the heap is exhausted.
XmlParseArena* XmlTreeArena(XmlParseNode* node);

// The add operations take ownership of the raw strings they are given (separate heap blocks, as
// CopyXmlChars makes them) and release them once decoded. Each returns null when the heap is exhausted;
// the node's items are then unchanged.
XmlParseNode* AddXmlElement(XmlParseNode* node, char16_t* rawName, int32_t isPi);
XmlParseAttribute* AddXmlAttribute(XmlParseNode* node, char16_t* rawName, char16_t* rawValue);
XmlParseText* AddXmlText(XmlParseNode* node, char16_t* rawText);

// What the builder uses: the same operations reading the raw strings in place, as slices of the text.
// A null `rawValue` gives an attribute without value (an empty one).
XmlParseNode* AddXmlElementSlice(XmlParseNode* node, const char16_t* rawName, std::size_t nameLength,
                                 int32_t isPi);
XmlParseAttribute* AddXmlAttributeSlice(XmlParseNode* node, const char16_t* rawName, std::size_t nameLength,
                                        const char16_t* rawValue, std::size_t valueLength);
XmlParseText* AddXmlTextSlice(XmlParseNode* node, const char16_t* rawText, std::size_t length);
// A verbatim item whose content is an undecoded copy of the `length` units at `content`.
XmlParseVerbatim* AddXmlVerbatimSlice(XmlParseNode* node, const XmlVerbatimSection* section,
                                      const char16_t* content, std::size_t length);

// Appends one item of `kind` whose record `data` was taken from the node's arena. False (the node
// unchanged; the record stays in the arena until the tree is released) when the item array cannot grow.
bool AppendXmlItem(XmlParseNode* node, uint32_t kind, void* data);

// Makes room for more items: the first array has 5 slots, each later one twice as many, the used slots
// copied over in order. False (the node unchanged) when the heap is exhausted or the count would overflow.
bool GrowXmlItems(XmlParseNode* node);
// Lets go of what one item holds and marks the slot XmlItemNone (an element's subtree is emptied as by
// ClearXmlParseNode); a null item or an empty slot is left alone. The memory returns with the tree's
// arena. The strings of XmlVerbatimSections are constant and never released.
void FreeXmlParseItem(XmlParseItem* item);
// Empties the node: no name, no items, capacity 0; the record itself stays. On the root this releases the
// arena, and so the whole tree below it; on any other node the subtree is dropped, its memory returning
// with the tree's arena. Constant time either way: there is no walk over the tree.
void ClearXmlParseNode(XmlParseNode* node);
// ClearXmlParseNode on the root, then the root record (a block of its own, released with std::free).
void ReleaseXmlParseTree(XmlParseNode* root);
