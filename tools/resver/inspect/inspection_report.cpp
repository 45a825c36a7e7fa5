// inspect without --json: the facts of one inspection for a person.
#include "tools/resver/inspect/inspection_report.h"

#include "platform/code_page_name.h"
#include "tools/resver/inspect/element_tree_listing.h"
#include "tools/resver/common/person_text.h"

namespace resver {

namespace {

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// The constructor sets Unknown only when the path cannot be examined, and then `error` holds the
// system's message, which this line quotes.
std::string ExistsFact(const PackageInspection& inspection) {
    switch (inspection.presence) {
        case platform::PathPresence::Present: return "yes";
        case platform::PathPresence::Absent: return "no";
        case platform::PathPresence::Unknown: break;
    }
    return "cannot tell (" + PersonText(inspection.error) + ")";
}

std::string FormatFact(const PackageInspection& inspection) {
    // Absent and Unknown both leave nothing to read. A present file that would not open keeps
    // `format` empty, which is the second case.
    if (inspection.presence != platform::PathPresence::Present) return "none (nothing to read)";
    if (!inspection.format) return "none (the file could not be opened)";
    return *inspection.format == KelXmlDoc::LoadModeBinary ? "binary" : "text";
}

std::string EncodingFact(const PackageInspection& inspection) {
    // Binary is tested first because a binary package never gets a layout. An empty layout
    // otherwise means a present text file whose bytes could not be read whole.
    if (inspection.format == KelXmlDoc::LoadModeBinary) return "UTF-16LE strings of the binary form";
    if (!inspection.layout) return "none (not read)";
    switch (inspection.layout->encoding) {
        case TextBodyForm::Utf16Le: return "UTF-16LE, after the byte-order mark FF FE";
        case TextBodyForm::Utf8: return "UTF-8, after the byte-order mark EF BB BF";
        // ANSI has no mark to name, so it breaks out to report the code page the reader actually
        // uses.
        case TextBodyForm::ThreadAnsi: break;
    }
    return "ANSI: no byte-order mark, so read in " + platform::DescribeThreadAnsiCodePage();
}

}  // namespace

// The lines keep the order the header lists. The tree is listed even when nothing loaded, from the
// document as it stands.
void WriteInspectionReport(const PackageInspection& inspection, const std::string& shownName, std::ostream& out) {
    out << "package: " << shownName << '\n';
    out << "exists: " << ExistsFact(inspection) << '\n';
    out << "format: " << FormatFact(inspection) << '\n';
    out << "encoding: " << EncodingFact(inspection) << '\n';
    // When the package is absent or not opened, this prints "no (not attempted)".
    out << "loaded: " << YesNo(inspection.loaded) << (inspection.loadAttempted ? "" : " (not attempted)") << '\n';
    out << "error: " << (inspection.error.empty() ? std::string("(none)") : PersonText(inspection.error)) << '\n';
    out << "version: " << (inspection.version.empty() ? std::string("(empty)") : PersonText(inspection.version))
        << '\n';
    // Reasons print in the order the inspection found them, so causes come before their effects.
    for (const Reason& reason : inspection.reasons) out << "reason: " << PersonText(ReasonSentence(reason)) << '\n';
    out << "tree:\n";
    WriteElementTreeListing(inspection.document.GetRoot(), out);
}

}  // namespace resver
