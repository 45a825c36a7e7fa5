// The parse tree that the XML text parser builds: plain records and free functions, no exceptions.
// Every record and string is its own heap block; the record that points at a string owns it.
#pragma once

#include <cstdint>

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
};

struct XmlParseAttribute {
    char16_t* name;
    char16_t* value;  // never null
};

struct XmlParseText {
    char16_t* text;
};

struct XmlVerbatimSection {
    const char16_t* open;
    const char16_t* close;
};

struct XmlParseVerbatim {
    const char16_t* open;  // points into XmlVerbatimSections, not owned
    char16_t* content;     // raw, undecoded
    const char16_t* close;
};

struct XmlParseResult {
    int32_t code;
    int32_t line;
    int32_t column;
};

struct XmlParseErrorRow {
    int32_t code;
    const char16_t* message;
};

struct XmlEntityRow {
    const char16_t* text;
    char16_t character;
};

// Closed by {0, null}.
extern const XmlParseErrorRow XmlParseErrors[];
// Closed by {null, 0}.
extern const XmlEntityRow XmlEntities[];
// Closed by {null, null}.
extern const XmlVerbatimSection XmlVerbatimSections[];

// Reported in XmlParseResult::code when the heap ran out; it has no row in XmlParseErrors, because the
// text is not at fault: the caller turns it into its own out-of-memory failure.
constexpr int32_t XmlParseOutOfMemory = -1;

// The message of an error code, or null when the table has no row for it.
const char16_t* FindXmlParseErrorMessage(int32_t code);

// Decoded copy of a raw string (null gives an empty string): the four entities, the quote-mark rule.
// Null only when the heap is exhausted.
char16_t* DecodeXmlText(const char16_t* raw);

// The add operations take ownership of the raw strings they are given and release them once decoded.
// Each returns null when the heap is exhausted; the node is then unchanged.
XmlParseNode* AddXmlElement(XmlParseNode* node, char16_t* rawName, int32_t isPi);
XmlParseAttribute* AddXmlAttribute(XmlParseNode* node, char16_t* rawName, char16_t* rawValue);
XmlParseText* AddXmlText(XmlParseNode* node, char16_t* rawText);

// Appends one item of `kind` owning `data`. Takes ownership of `data` either way: when the item array
// cannot grow, the record is released and false is returned.
bool AppendXmlItem(XmlParseNode* node, uint32_t kind, void* data);

// Makes room for more items: the first array has 5 slots, each later one twice as many, the used slots
// copied over in order. False (the node unchanged) when the heap is exhausted or the count would overflow.
bool GrowXmlItems(XmlParseNode* node);
// Releases what one item owns and marks the slot XmlItemNone; a null item or an empty slot is left alone.
// The strings of XmlVerbatimSections are constant and never released.
void FreeXmlParseItem(XmlParseItem* item);
// Releases everything the node owns, its whole subtree included, without recursion; not the record itself.
void ClearXmlParseNode(XmlParseNode* node);
// ClearXmlParseNode on the root, then the root record.
void ReleaseXmlParseTree(XmlParseNode* root);
