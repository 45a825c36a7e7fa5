// inspect without --json: the facts of one inspection for a person.
#include "tools/resver/inspection_report.h"

#include "tools/resver/element_tree_listing.h"
#include "tools/resver/person_text.h"

namespace resver {

// Printed after the version line, and only when the inspection says the version came from the
// declaration.
const char kDeclarationNote[] =
    "note: the package begins with an XML declaration, so the version is read from the declaration, "
    "not from the outermost element";

namespace {

const char* YesNo(bool value) { return value ? "yes" : "no"; }

std::string FormatFact(const PackageInspection& inspection) {
    // Existence is tested first, since a missing path also leaves `format` empty.
    if (!inspection.exists) return "none (nothing at that path)";
    if (!inspection.format) return "none (the file could not be opened)";
    return *inspection.format == KelXmlDoc::LoadModeBinary ? "binary" : "text";
}

}  // namespace

void WriteInspectionReport(const PackageInspection& inspection, const std::string& packageArgument,
                           std::ostream& out) {
    // Trailing line breaks are trimmed from the document's error, so "(none)" shows only when the
    // loader left no text besides breaks.
    const std::u16string error = WithoutTrailingLineBreaks(inspection.document.GetErrorText());
    out << "package: " << packageArgument << '\n';
    out << "exists: " << YesNo(inspection.exists) << '\n';
    out << "format: " << FormatFact(inspection) << '\n';
    // A path that does not exist or did not open reads "no (not attempted)".
    out << "loaded: " << YesNo(inspection.loaded) << (inspection.loadAttempted ? "" : " (not attempted)") << '\n';
    out << "error: " << (error.empty() ? std::string("(none)") : PersonText(error)) << '\n';
    out << "version: " << (inspection.version.empty() ? std::string("(empty)") : PersonText(inspection.version))
        << '\n';
    // The note follows the version it explains.
    if (inspection.VersionComesFromDeclaration()) out << kDeclarationNote << '\n';
    out << "tree:\n";
    WriteElementTreeListing(inspection.document.GetRoot(), out);
}

}  // namespace resver
