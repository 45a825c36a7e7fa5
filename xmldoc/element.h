// The in-memory element tree: CElement with its name, text, attributes and children, and CAttribute.
//
// A tree has one storage (tree_storage.h), owned by its root: a document's root, or an element made on its
// own. Every element, attribute, container and string below the root lives in that storage and is released
// with it, all at once: when the root is cleared or destroyed. So releasing a tree never walks it, whatever
// its depth, and nothing in it is ever freed on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "xmldoc/container.h"
#include "xmldoc/tree_storage.h"
#include "xmldoc/tree_string.h"

class IDataStreamReader;
struct XmlParseNode;

namespace KelXmlDoc {

struct CAttribute {
    TreeString name;
    TreeString value;
};

class CElement;
class CElements : public Container<CElements, CElement> {
public:
    using Container::Container;
};
class CAttributes : public Container<CAttributes, CAttribute> {
public:
    using Container::Container;
};

// Equality of two NUL-terminated texts ignoring the case of A to Z only.
bool EqualNoCase(const char16_t* a, const char16_t* b);

class CElement {
public:
    // An element on its own: the root of a tree of its own, with a storage of its own (made when the first
    // child, attribute or string needs it).
    CElement() noexcept = default;
    virtual ~CElement();
    CElement(const CElement&) = delete;
    CElement& operator=(const CElement&) = delete;

    CElements* GetChildren() const { return children; }
    CAttributes* GetAttributes() const { return attributes; }

    // A new, empty element (attribute) at the end of the children (attributes), in this tree's storage.
    CElement& AddChild();
    CAttribute& AddAttribute();
    // The same, with its name and value copied in.
    CAttribute& AddAttribute(std::u16string_view attributeName, std::u16string_view attributeValue);

    // Copy `units` into the tree's storage and make them the name, the text, or the value of `attribute`
    // (one of this element's).
    void SetName(std::u16string_view units) { StoreCopy(name, units); }
    void SetText(std::u16string_view units) { StoreCopy(text, units); }
    void SetAttributeValue(CAttribute& attribute, std::u16string_view units) { StoreCopy(attribute.value, units); }

    // What the readers fill a tree with: makes `target` (a string of this element or of one of its
    // attributes) hold the units that `fill` writes to the room it is given for `reserved` units, and whose
    // number it returns (at most `reserved`).
    template <class Fill>
    void StoreUnits(TreeString& target, std::size_t reserved, Fill fill) {
        TreeStorage& storage = Storage();
        char16_t* units = storage.AllocateUnits(reserved);
        const std::size_t count = fill(units);
        units[count] = 0;
        storage.TrimUnits(units, reserved, count);
        target.Refer(units, count);
    }

    // Makes `target` (as above) refer to `size` units, followed by a NUL, that outlive the tree's strings:
    // a constant, or units in the block the tree's storage keeps (TreeStorage::Keep), as a text read into
    // the tree decodes its strings over its own units.
    void ReferTo(TreeString& target, const char16_t* units, std::size_t size) noexcept { target.Refer(units, size); }
    // Makes `target` (as above) empty.
    void Empty(TreeString& target) noexcept { target.Clear(); }

    int32_t GetAttributeCount() const;

    // The value of the first attribute whose name matches by EqualNoCase, else `defaultValue` itself.
    const char16_t* GetAttribute(const char16_t* name, const char16_t* defaultValue) const;

    // Takes away children (every subtree) and attributes, and empties name and text. On a tree's root this
    // releases the tree's whole storage.
    void Clear();

    // Fills this element, and below it a subtree, from one parse-tree node (the parse tree's own target:
    // only what links it can call this).
    void BuildFromParseNode(const XmlParseNode* node);
    // Reads one element record and everything below it.
    bool ReadFromStream(IDataStreamReader& reader);

    CElements* children = nullptr;
    CAttributes* attributes = nullptr;
    TreeString text;
    TreeString name;

private:
    friend class CDocument;
    friend class TreeStorage;

    // An element below a root, in that root's storage.
    explicit CElement(TreeStorage& storage) noexcept : storage_(&storage) {}

    // A root without a storage yet makes one now; raises std::bad_alloc when it cannot.
    TreeStorage& Storage() { return storage_ != nullptr ? *storage_ : MakeStorage(); }
    TreeStorage& MakeStorage();
    bool IsRoot() const { return storage_ == nullptr || storage_->root == this; }
    void StoreCopy(TreeString& target, std::u16string_view units);
    // Makes `name` refer to a constant that outlives every tree.
    void NameConstant(const char16_t* units, std::size_t size) noexcept { name.Refer(units, size); }
    // Gives this root's tree (its storage, containers and strings) to `other`, a root too, and takes
    // `other`'s.
    void SwapTree(CElement& other) noexcept;

    TreeStorage* storage_ = nullptr;  // the tree's; owned when this element is its root, null until needed
};

}  // namespace KelXmlDoc
