// What a streamed parse of a text package keeps: the names of the open elements, against which end tags are
// matched, and the "Version" attribute of the first top-level element (the element a load makes the root),
// found as GetAttribute finds it: the first attribute whose name matches ignoring the case of A to Z.
// Closed elements, texts and everything after the first element's start tag keep nothing.
#pragma once

#include <cstddef>
#include <string>

#include "entry/open_element_names.h"

class VersionProbeTree {
public:
    // An element by its depth; 0 is the top level.
    using Node = std::size_t;

    // The build loop asks only of the element it is in, which is the innermost open one.
    const char16_t* Name(Node node) const { return node == 0 ? nullptr : names_.Innermost(); }
    bool IsPi(Node node) const { return node != 0 && names_.InnermostIsPi(); }
    // The loop climbs out of an element only when it has closed.
    Node Parent(Node node) {
        names_.Pop();
        return node - 1;
    }

    Node AddElement(Node parent, const char16_t* rawName, std::size_t length, bool isPi);
    bool AddAttribute(Node node, const char16_t* rawName, std::size_t nameLength, const char16_t* rawValue,
                      std::size_t valueLength);

    // Whether the first top-level element has a Version attribute, and its decoded value.
    bool HasVersion() const { return found_; }
    const std::u16string& Version() const { return version_; }

private:
    OpenElementNames names_;
    bool rootSeen_ = false;
    bool readingRootTag_ = false;  // the attributes that arrive now are the first top-level element's
    bool found_ = false;
    std::u16string version_;
    std::u16string scratch_;  // a decoded attribute name
};
