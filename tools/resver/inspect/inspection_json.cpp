// inspect --json: the facts of one inspection as a single JSON object on one line.
#include "tools/resver/inspect/inspection_json.h"

#include "tools/resver/inspect/element_tree_json.h"
#include "tools/resver/inspect/json_string.h"

namespace resver {

namespace {

const char* JsonBool(bool value) { return value ? "true" : "false"; }

// Unknown presence becomes null, leaving true and false for what was known.
const char* JsonExists(platform::PathPresence presence) {
    switch (presence) {
        case platform::PathPresence::Present: return "true";
        case platform::PathPresence::Absent: return "false";
        case platform::PathPresence::Unknown: break;
    }
    return "null";
}

const char* JsonFormat(const std::optional<int32_t>& format) {
    if (!format) return "null";
    // Any load mode other than binary is reported as text.
    return *format == KelXmlDoc::LoadModeBinary ? "\"binary\"" : "\"text\"";
}

const char* JsonEncoding(const std::optional<TextLayout>& layout) {
    if (!layout) return "null";
    // ThreadAnsi and any value outside the listed forms fall through to "ansi".
    switch (layout->encoding) {
        case TextBodyForm::Utf16Le: return "\"utf-16le\"";
        case TextBodyForm::Utf8: return "\"utf-8\"";
        case TextBodyForm::ThreadAnsi: break;
    }
    return "\"ansi\"";
}

void WriteReasons(const std::vector<Reason>& reasons, std::ostream& out) {
    out << '[';
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        const Reason& reason = reasons[i];
        if (i > 0) out << ',';
        out << "{\"code\":\"" << ReasonCodeName(reason.code) << "\",\"text\":" << JsonString(reason.text);
        // Line and column appear only when line is above 0, the same test check uses for its
        // FILE:LINE:COLUMN form; byte only when it is set.
        if (reason.line > 0) out << ",\"line\":" << reason.line << ",\"column\":" << reason.column;
        if (reason.byte) out << ",\"byte\":" << *reason.byte;
        out << '}';
    }
    out << ']';
}

}  // namespace

void WriteInspectionJson(const PackageInspection& inspection, const std::u16string& path, std::ostream& out) {
    // An empty error is written as null, but version is always a string, empty or not.
    out << "{\"path\":" << JsonString(path) << ",\"exists\":" << JsonExists(inspection.presence)
        << ",\"format\":" << JsonFormat(inspection.format) << ",\"encoding\":" << JsonEncoding(inspection.layout)
        << ",\"loaded\":" << JsonBool(inspection.loaded)
        << ",\"error\":" << (inspection.error.empty() ? std::string("null") : JsonString(inspection.error))
        << ",\"version\":" << JsonString(inspection.version) << ",\"reasons\":";
    // Key order is fixed: path, exists, format, encoding, loaded, error, version, reasons, tree.
    WriteReasons(inspection.reasons, out);
    out << ",\"tree\":";
    WriteElementTreeJson(inspection.document.GetRoot(), out);
    // The closing newline puts each package's object on its own line when several are inspected.
    out << "}\n";
}

}  // namespace resver
