// Where two element trees differ.
#include "tools/resver/common/element_tree_comparison.h"

#include <vector>

#include "tools/resver/common/element_path.h"

namespace resver {

namespace {

// An element whose children list is null counts as having no children, so a null list and an empty
// one compare equal.
int32_t ChildCount(const KelXmlDoc::CElement& element) {
    return element.GetChildren() != nullptr ? element.GetChildren()->GetCount() : 0;
}

// Attributes are compared position by position, so the same names and values in another order
// count as a difference.
bool SameAttributes(const KelXmlDoc::CElement& a, const KelXmlDoc::CElement& b) {
    const int32_t count = a.GetAttributeCount();
    if (count != b.GetAttributeCount()) return false;
    for (int32_t i = 0; i < count; ++i) {
        const KelXmlDoc::CAttribute& first = *a.GetAttributes()->GetAt(i);
        const KelXmlDoc::CAttribute& second = *b.GetAttributes()->GetAt(i);
        if (first.name != second.name || first.value != second.value) return false;
    }
    return true;
}

// Child counts are matched here, before the walk descends, so FirstDifference can fetch child i
// from both trees after checking only the expected tree's count.
bool SameElement(const KelXmlDoc::CElement& a, const KelXmlDoc::CElement& b) {
    return a.name == b.name && a.text == b.text && SameAttributes(a, b) && ChildCount(a) == ChildCount(b);
}

}  // namespace

std::optional<std::string> FirstDifference(const KelXmlDoc::CElement& expected, const KelXmlDoc::CElement& actual) {
    struct Pair {
        const KelXmlDoc::CElement* expected;
        const KelXmlDoc::CElement* actual;
        // Index of the next child of this pair still to compare; the pair is popped once it
        // reaches the child count.
        int32_t nextChild;
    };
    std::vector<Pair> stack{{&expected, &actual, 0}};
    // Holds the expected elements from the root down, one per stack pair plus the child under
    // test, so a reported path names the expected tree's elements.
    std::vector<const KelXmlDoc::CElement*> path{&expected};
    if (!SameElement(expected, actual)) return DescribeElementPath(path);
    while (!stack.empty()) {
        Pair& top = stack.back();
        // Testing the expected count alone is enough, because SameElement already matched both
        // counts.
        if (top.nextChild == ChildCount(*top.expected)) {
            stack.pop_back();
            path.pop_back();
            continue;
        }
        // The index is taken and advanced through `top` before push_back, which may reallocate the
        // stack and leave `top` dangling.
        const int32_t index = top.nextChild++;
        const KelXmlDoc::CElement* childExpected = top.expected->GetChildren()->GetAt(index);
        const KelXmlDoc::CElement* childActual = top.actual->GetChildren()->GetAt(index);
        path.push_back(childExpected);
        // A mismatch is reported at the child itself: a root whose second child, named Second,
        // differs in text gives "/Root/Second".
        if (!SameElement(*childExpected, *childActual)) return DescribeElementPath(path);
        stack.push_back({childExpected, childActual, 0});
    }
    return std::nullopt;
}

}  // namespace resver
