// An element tree as one JSON value, for inspect --json.
#include "tools/resver/inspect/element_tree_json.h"

#include "tools/resver/common/element_walk.h"
#include "tools/resver/inspect/json_string.h"

namespace resver {

namespace {

void WriteAttributes(const KelXmlDoc::CElement& element, std::ostream& out) {
    out << '[';
    // No attribute list and an empty one both give [].
    if (const KelXmlDoc::CAttributes* attributes = element.GetAttributes()) {
        for (int32_t i = 0; i < attributes->GetCount(); ++i) {
            const KelXmlDoc::CAttribute& attribute = *attributes->GetAt(i);
            if (i > 0) out << ',';
            out << '[' << JsonString(attribute.name) << ',' << JsonString(attribute.value) << ']';
        }
    }
    out << ']';
}

}  // namespace

void WriteElementTreeJson(const KelXmlDoc::CElement& root, std::ostream& out) {
    WalkElements(
        root,
        [&out](const KelXmlDoc::CElement& element, std::size_t, int32_t index) {
            // A comma precedes each element with an index above 0, so indices must start at 0
            // within each children array for the JSON to be valid.
            if (index > 0) out << ',';
            out << "{\"name\":" << JsonString(element.name) << ",\"text\":" << JsonString(element.text)
                << ",\"attributes\":";
            WriteAttributes(element, out);
            // The children array stays open for the walk to fill and is closed by the leave
            // callback, so a leaf ends as "children":[]}.
            out << ",\"children\":[";
        },
        [&out](const KelXmlDoc::CElement&, std::size_t) { out << "]}"; });
}

}  // namespace resver
