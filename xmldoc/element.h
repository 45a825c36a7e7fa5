// The in-memory element tree: CElement with its name, text, attributes and children, and CAttribute.
// Tearing a tree down never recurses, so any depth that fits in memory can be released.
#pragma once

#include <cstdint>
#include <string>

#include "xmldoc/container.h"

class IDataStreamReader;
struct XmlParseNode;

namespace KelXmlDoc {

struct CAttribute {
    std::u16string name;
    std::u16string value;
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
    std::u16string text;
    std::u16string name;

private:
    static void DestroyChildren(CElements* pending);
};

}  // namespace KelXmlDoc
