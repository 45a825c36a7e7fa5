// The in-memory element tree: CElement with its name, text, attributes and children, and CAttribute.
// Tearing a tree down never recurses, so any depth that fits in memory can be released. The elements of a
// document live in its arena (container.h); an element made on its own makes its children with `new`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "xmldoc/container.h"
#include "xmldoc/wide_string.h"

class IDataStreamReader;
struct XmlParseNode;

namespace KelXmlDoc {

struct CAttribute {
    CWideString name;
    CWideString value;
};

class CElement;
class CElements : public Container<CElements, CElement> {};
class CAttributes : public Container<CAttributes, CAttribute> {};

// Equality of two NUL-terminated texts ignoring the case of A to Z only.
bool EqualNoCase(const char16_t* a, const char16_t* b);

class CElement {
public:
    CElement() = default;
    virtual ~CElement();
    CElement(const CElement&) = delete;
    CElement& operator=(const CElement&) = delete;

    CElements* GetChildren() const { return children; }
    CAttributes* GetAttributes() const { return attributes; }

    CElement& AddChild();
    CAttribute& AddAttribute();
    // What the readers fill a tree with: makes `target` (a string of this element or of one of its
    // attributes) hold the units that `fill` writes to the room it is given for `reserved` units, and
    // whose number it returns (at most `reserved`). In the arena when the element has one, where the
    // tree's strings are released all at once, else as a heap copy of its own.
    template <class Fill>
    void StoreUnits(CWideString& target, std::size_t reserved, Fill fill) {
        if (arena_ != nullptr) {
            char16_t* units = arena_->AllocateUnits(reserved);
            const std::size_t count = fill(units);
            units[count] = 0;
            arena_->TrimUnits(units, reserved, count);
            target.Refer(units, count);
        } else {
            std::u16string units(reserved, u'\0');
            units.resize(fill(&units[0]));
            target = units;
        }
    }

    int32_t GetAttributeCount() const;

    // The value of the first attribute whose name matches by EqualNoCase, else `defaultValue` itself.
    const char16_t* GetAttribute(const char16_t* name, const char16_t* defaultValue) const;

    // Destroys children (every subtree) and attributes, and empties name and text.
    void Clear();

    // Fills this element, and below it a subtree, from one parse-tree node.
    void BuildFromParseNode(const XmlParseNode* node);
    // Reads one element record and everything below it.
    bool ReadFromStream(IDataStreamReader& reader);

    CElements* children = nullptr;
    CAttributes* attributes = nullptr;
    CWideString text;
    CWideString name;

private:
    friend class CDocument;

    static void DestroyChildren(CElements* pending);
    // Destroys a container this element owned, giving its storage back unless an arena holds it.
    template <class C>
    static void DestroyContainer(C* container);
    template <class C>
    C* CreateContainer();
    // Appends a new, empty item to `container`, making the container on first use.
    template <class Items, class Item>
    Item& AddItem(Items*& container);

    // Where this element makes its children, attributes and their containers: its document's arena, or
    // null for an element outside any document, which makes them with `new`. Children inherit it.
    CTreeArena* arena_ = nullptr;
};

}  // namespace KelXmlDoc
