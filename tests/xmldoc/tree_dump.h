// A compact text form of an element tree for assertions: name[attr=value,...]"text"{child child}.
#pragma once

#include <string>

#include "xmldoc/element.h"

namespace testing_support {

inline std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F) {
            out.push_back(static_cast<char>(unit));
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 0xF]);
        }
    }
    return out;
}

// Recursive: only for the small trees of the tests.
inline std::string DumpTree(const KelXmlDoc::CElement& element) {
    std::string out = Narrow(element.name);
    if (element.GetAttributeCount() > 0) {
        out += "[";
        for (int32_t index = 0; index < element.GetAttributeCount(); ++index) {
            const auto* attribute = element.GetAttributes()->GetAt(index);
            if (index > 0) out += ",";
            out += Narrow(attribute->name) + "=" + Narrow(attribute->value);
        }
        out += "]";
    }
    if (!element.text.empty()) out += "\"" + Narrow(element.text) + "\"";
    if (element.GetChildren() != nullptr && element.GetChildren()->GetCount() > 0) {
        out += "{";
        for (int32_t index = 0; index < element.GetChildren()->GetCount(); ++index) {
            if (index > 0) out += " ";
            out += DumpTree(*element.GetChildren()->GetAt(index));
        }
        out += "}";
    }
    return out;
}

// Follows a chain of only children from `top` to its end, which it stores in `end`; returns the number of
// steps, or -1 when an element on the way has more than one child.
inline int OnlyChildChainDepth(const KelXmlDoc::CElement& top, const KelXmlDoc::CElement** end) {
    const KelXmlDoc::CElement* element = &top;
    int depth = 0;
    while (element->GetChildren() != nullptr) {
        if (element->GetChildren()->GetCount() != 1) return -1;
        element = element->GetChildren()->GetAt(0);
        ++depth;
    }
    *end = element;
    return depth;
}

}  // namespace testing_support
