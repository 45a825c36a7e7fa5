// An element tree as indented lines for a person, for inspect.
#include "tools/resver/inspect/element_tree_listing.h"

#include <string>

#include "tools/resver/common/element_walk.h"
#include "tools/resver/common/person_text.h"

namespace resver {

namespace {

void WriteElementLine(const KelXmlDoc::CElement& element, std::size_t depth, std::ostream& out) {
    // Levels count from 1, so depth 0 gets two spaces; depth 45 is level 46, past 40, so it gets
    // 80 spaces and "(level 46) ".
    const std::size_t level = depth + 1;
    if (level <= kDeepestIndentedLevel) {
        out << std::string(2 * level, ' ');
    } else {
        out << std::string(2 * kDeepestIndentedLevel, ' ') << "(level " << level << ") ";
    }
    // An empty name would leave nothing to read at the line's start, so it shows as (no name).
    out << (element.name.empty() ? std::string("(no name)") : PersonText(element.name));
    if (const KelXmlDoc::CAttributes* attributes = element.GetAttributes()) {
        for (int32_t i = 0; i < attributes->GetCount(); ++i) {
            const KelXmlDoc::CAttribute& attribute = *attributes->GetAt(i);
            // Names go bare through PersonText, values quoted through PersonQuoted.
            out << ' ' << PersonText(attribute.name) << '=' << PersonQuoted(attribute.value);
        }
    }
    if (!element.text.empty()) out << " text: " << PersonQuoted(element.text);
    out << '\n';
}

}  // namespace

void WriteElementTreeListing(const KelXmlDoc::CElement& root, std::ostream& out) {
    // Each line is complete on entry, so the leave callback has nothing to close.
    WalkElements(
        root,
        [&out](const KelXmlDoc::CElement& element, std::size_t depth, int32_t) {
            WriteElementLine(element, depth, out);
        },
        [](const KelXmlDoc::CElement&, std::size_t) {});
}

}  // namespace resver
