// CElement: attribute lookup, growth of the two containers, and teardown of a whole subtree without recursion.
#include "xmldoc/element.h"

#include <memory>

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

// Destroys a detached children container and every subtree below it. Each element is emptied of its own
// children before it is deleted, and the containers still to finish are chained through `outer_`, so the
// walk needs neither recursion nor memory of its own and cannot fail half-way.
void CElement::DestroyChildren(CElements* pending) {
    while (pending != nullptr) {
        if (pending->count_ == 0) {
            CElements* outer = pending->outer_;
            delete pending;
            pending = outer;
            continue;
        }
        CElement* last = pending->items_[--pending->count_];
        pending->items_[pending->count_] = nullptr;
        CElements* grandchildren = last->children;
        last->children = nullptr;
        delete last;
        if (grandchildren != nullptr) {
            grandchildren->outer_ = pending;
            pending = grandchildren;
        }
    }
}

CElement::~CElement() { Clear(); }

void CElement::Clear() {
    CElements* oldChildren = children;
    children = nullptr;
    DestroyChildren(oldChildren);
    delete attributes;
    attributes = nullptr;
    name.clear();
    text.clear();
}

CElement& CElement::AddChild() {
    auto child = std::make_unique<CElement>();
    if (children == nullptr) children = new CElements;
    children->Append(child.get());
    return *child.release();
}

CAttribute& CElement::AddAttribute() {
    auto attribute = std::make_unique<CAttribute>();
    if (attributes == nullptr) attributes = new CAttributes;
    attributes->Append(attribute.get());
    return *attribute.release();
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
