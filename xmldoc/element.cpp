// CElement: attribute lookup, the children and attributes made in the tree's storage, the strings copied
// there, and the release of a whole tree with its storage.
#include "xmldoc/element.h"

#include <cstring>
#include <utility>

namespace KelXmlDoc {

bool EqualNoCase(const char16_t* a, const char16_t* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    const auto fold = [](char16_t unit) -> char16_t {
        return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 0x20) : unit;
    };
    for (;; ++a, ++b) {
        if (fold(*a) != fold(*b)) return false;
        if (*a == 0) return true;
    }
}

TreeStorage& CElement::MakeStorage() {
    storage_ = new TreeStorage;
    storage_->root = this;
    return *storage_;
}

// Only a root is ever destroyed: the elements below it go with its storage.
CElement::~CElement() {
    if (IsRoot()) delete storage_;
}

void CElement::Clear() {
    children = nullptr;
    attributes = nullptr;
    name.Clear();
    text.Clear();
    if (storage_ != nullptr && IsRoot()) storage_->Release();
}

void CElement::SwapTree(CElement& other) noexcept {
    std::swap(children, other.children);
    std::swap(attributes, other.attributes);
    std::swap(storage_, other.storage_);
    if (storage_ != nullptr) storage_->root = this;
    if (other.storage_ != nullptr) other.storage_->root = &other;
    const auto swapStrings = [](TreeString& a, TreeString& b) {
        const char16_t* units = a.data();
        const std::size_t size = a.size();
        a.Refer(b.data(), b.size());
        b.Refer(units, size);
    };
    swapStrings(name, other.name);
    swapStrings(text, other.text);
}

void CElement::StoreCopy(TreeString& target, std::u16string_view units) {
    StoreUnits(target, units.size(), [units](char16_t* out) {
        if (!units.empty()) std::memcpy(out, units.data(), units.size() * sizeof(char16_t));
        return units.size();
    });
}

// The new item is made first, then the container if there is none yet, then the item is appended: a
// failure at any step leaves the element as it was, but for a container that was made.
CElement& CElement::AddChild() {
    TreeStorage& storage = Storage();
    CElement* child = storage.Create<CElement>(storage);
    if (children == nullptr) children = storage.Create<CElements>(storage);
    children->Append(child);
    return *child;
}

CAttribute& CElement::AddAttribute() {
    TreeStorage& storage = Storage();
    CAttribute* attribute = storage.Create<CAttribute>();
    if (attributes == nullptr) attributes = storage.Create<CAttributes>(storage);
    attributes->Append(attribute);
    return *attribute;
}

CAttribute& CElement::AddAttribute(std::u16string_view attributeName, std::u16string_view attributeValue) {
    TreeStorage& storage = Storage();
    CAttribute* attribute = storage.Create<CAttribute>();
    StoreCopy(attribute->name, attributeName);
    StoreCopy(attribute->value, attributeValue);
    if (attributes == nullptr) attributes = storage.Create<CAttributes>(storage);
    attributes->Append(attribute);
    return *attribute;
}

int32_t CElement::GetAttributeCount() const { return attributes == nullptr ? 0 : attributes->GetCount(); }

const char16_t* CElement::GetAttribute(const char16_t* wanted, const char16_t* defaultValue) const {
    const int32_t count = GetAttributeCount();
    for (int32_t index = 0; index < count; ++index) {
        const CAttribute* attribute = attributes->GetAt(index);
        if (EqualNoCase(wanted, attribute->name.c_str())) return attribute->value.c_str();
    }
    return defaultValue;
}

}  // namespace KelXmlDoc
