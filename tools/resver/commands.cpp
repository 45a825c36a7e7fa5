// The commands of resver.
#include "tools/resver/commands.h"

#include <filesystem>
#include <stdexcept>

#include "entry/package_version.h"
#include "entry/version_compare.h"
#include "platform/filesystem_path.h"
#include "tools/resver/binary_package_writer.h"
#include "tools/resver/file_replacement.h"
#include "tools/resver/inspection_json.h"
#include "tools/resver/inspection_report.h"
#include "tools/resver/library_version.h"
#include "tools/resver/package_inspection.h"
#include "tools/resver/person_text.h"
#include "tools/resver/utf8_encoding.h"

namespace resver {

// One line: a fixed program and library name followed by kLibraryVersion.
void RunLibraryVersion(std::ostream& out) { out << "resver (OskResourceVersionControl) " << kLibraryVersion << '\n'; }

void RunCompare(const CommandLine& line, std::ostream& out) {
    // The export's answer is printed as it comes, followed by a newline.
    out << ComparePackageVersion(line.version, line.package) << '\n';
}

void RunVersion(const CommandLine& line, std::ostream& out) {
    // The argument is widened to a path before reading, and the version read is converted to UTF-8
    // for output.
    out << EncodeUtf8(ReadPackageVersion(WidenPathArgument(line.package))) << '\n';
}

void RunInspect(const CommandLine& line, std::ostream& out) {
    const PackageInspection inspection(WidenPathArgument(line.package));
    // --json picks the machine form. Otherwise the report gets the package argument as typed, so
    // it can name it.
    if (line.json) {
        WriteInspectionJson(inspection, out);
    } else {
        WriteInspectionReport(inspection, line.package, out);
    }
}

void RunPack(const CommandLine& line) {
    const std::u16string source = WidenPathArgument(line.package);
    // Read as text, a binary package fails with a parse error at its first byte, which would not say why.
    int32_t sniffedMode = KelXmlDoc::LoadModeText;
    // A sniff that fails leaves the text mode, so only a sniff that succeeds and reports binary is
    // refused.
    if (SniffLoadMode(source, &sniffedMode) && sniffedMode == KelXmlDoc::LoadModeBinary) {
        throw std::runtime_error("the input is a binary package already; pack reads text packages");
    }
    KelXmlDoc::CDocument document;
    // Memory running out is resver's failure to report, not something wrong with the package.
    if (!KelXmlDoc::LoadRaisingOutOfMemory(document, source.c_str(), KelXmlDoc::LoadModeText)) {
        // The load's message loses its trailing line breaks and passes through PersonText before
        // it goes into the exception.
        throw std::runtime_error("the text package does not load: " +
                                 PersonText(WithoutTrailingLineBreaks(document.GetErrorText())));
    }

    std::filesystem::path target;
    // The target is widened like the source and then converted. A name that cannot be converted is
    // refused before anything is written.
    if (!platform::ToFilesystemPath(WidenPathArgument(line.target), &target)) {
        throw std::runtime_error("the binary package's name cannot be spelled as a file name here");
    }
    FileReplacement replacement(target, line.target);
    WriteBinaryPackage(document.GetRoot(), replacement.Stream());
    // Commit runs only after WriteBinaryPackage returns, so an exception while writing leaves the
    // replacement uncommitted.
    replacement.Commit();
}

}  // namespace resver
