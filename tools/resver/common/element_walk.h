// Depth-first, parent-first walk over an element tree with an explicit stack: a package may nest a million
// levels deep, far beyond what the call stack can take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "xmldoc/element.h"

namespace resver {

// Calls enter(element, depth, indexAmongSiblings) before an element's children and leave(element, depth)
// after them; the root has depth 0 and index 0.
template <class Enter, class Leave>
void WalkElements(const KelXmlDoc::CElement& root, Enter&& enter, Leave&& leave) {
    struct Frame {
        const KelXmlDoc::CElement* element;
        int32_t nextChild;
    };
    std::vector<Frame> path;
    enter(root, std::size_t{0}, int32_t{0});
    path.push_back({&root, 0});
    while (!path.empty()) {
        Frame& top = path.back();
        const KelXmlDoc::CElements* children = top.element->GetChildren();
        if (children != nullptr && top.nextChild < children->GetCount()) {
            const int32_t index = top.nextChild++;
            const KelXmlDoc::CElement& child = *children->GetAt(index);
            enter(child, path.size(), index);
            path.push_back({&child, 0});
        } else {
            leave(*top.element, path.size() - 1);
            path.pop_back();
        }
    }
}

}  // namespace resver
