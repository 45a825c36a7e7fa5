// inspect --json: the facts of one inspection as a single JSON object.
#include "tools/resver/inspection_json.h"

#include "tools/resver/element_tree_json.h"
#include "tools/resver/json_string.h"

namespace resver {

namespace {

const char* JsonBool(bool value) { return value ? "true" : "false"; }

// Returns ready JSON tokens: a quoted string, or a bare null when no format was sniffed.
const char* JsonFormat(const std::optional<int32_t>& format) {
    if (!format) return "null";
    return *format == KelXmlDoc::LoadModeBinary ? "\"binary\"" : "\"text\"";
}

}  // namespace

void WriteInspectionJson(const PackageInspection& inspection, std::ostream& out) {
    // `error` is the document's error text as it stands, untrimmed, and the tree value follows the
    // last comma written here.
    out << "{\"exists\":" << JsonBool(inspection.exists) << ",\"format\":" << JsonFormat(inspection.format)
        << ",\"loaded\":" << JsonBool(inspection.loaded)
        << ",\"error\":" << JsonString(inspection.document.GetErrorText())
        << ",\"version\":" << JsonString(inspection.version) << ",\"tree\":";
    WriteElementTreeJson(inspection.document.GetRoot(), out);
    // The closing brace ends the object, and the newline keeps one object per line.
    out << "}\n";
}

}  // namespace resver
