// The commands of resver that write packages: pack, unpack and set-version.
#include <stdexcept>

#include "entry/package_version.h"
#include "entry/version_compare.h"
#include "tools/resver/binary_package_load.h"
#include "tools/resver/binary_package_writer.h"
#include "tools/resver/commands.h"
#include "tools/resver/element_tree_comparison.h"
#include "tools/resver/package_file.h"
#include "tools/resver/package_inspection.h"
#include "tools/resver/package_output.h"
#include "tools/resver/person_text.h"
#include "tools/resver/text_package_writer.h"
#include "tools/resver/utf8_encoding.h"
#include "tools/resver/version_setting.h"

namespace resver {

namespace {

// The load mode the probe would choose; throws with the system's reason when the input cannot be opened.
int32_t SniffInput(const std::u16string& path) {
    int32_t mode = KelXmlDoc::LoadModeText;
    if (!FileExists(path) || !SniffLoadMode(path, &mode)) {
        const PackageInspection inspection(path);
        throw std::runtime_error("the input cannot be read: " +
                                 (inspection.reasons.empty() ? std::string("reason unknown")
                                                             : EncodeUtf8(inspection.reasons.front().text)));
    }
    return mode;
}

}  // namespace

int RunPack(const CommandLine& line, ResverIo& io) {
    const std::u16string source = io.PackagePath(line.packages[0]);
    // Read as text, a binary package fails with a parse error at its first byte, which would not say why.
    int32_t sniffedMode = KelXmlDoc::LoadModeText;
    if (SniffLoadMode(source, &sniffedMode) && sniffedMode == KelXmlDoc::LoadModeBinary) {
        throw std::runtime_error("the input is a binary package already; pack reads text packages");
    }
    KelXmlDoc::CDocument document;
    if (!LoadPackage(document, source, KelXmlDoc::LoadModeText)) {
        throw std::runtime_error("the text package does not load: " +
                                 PersonText(WithoutTrailingLineBreaks(document.GetErrorText())));
    }
    PackageOutput output(line.target, io.out);
    WriteBinaryPackage(document.GetRoot(), output.Stream());
    output.Commit();
    return 0;
}

int RunUnpack(const CommandLine& line, ResverIo& io) {
    const std::u16string source = io.PackagePath(line.packages[0]);
    if (SniffInput(source) != KelXmlDoc::LoadModeBinary) {
        throw std::runtime_error("the input is a text package already; unpack reads binary packages");
    }
    KelXmlDoc::CDocument document;
    const BinaryLoad load = LoadBinaryPackage(document, source);
    if (!load.opened) throw std::runtime_error("the input cannot be read: " + EncodeUtf8(SystemErrorText(load.openError)));

    PackageOutput output(line.target, io.out);
    WriteTextPackage(document.GetRoot(), line.encoding, output.Stream());
    // What the writer chose must read back as the very tree, or nothing is written.
    const std::u16string written = output.Finish();
    KelXmlDoc::CDocument reread;
    const bool loaded = LoadPackage(reread, written, KelXmlDoc::LoadModeText);
    const std::optional<std::string> difference =
        loaded ? FirstDifference(document.GetRoot(), reread.GetRoot()) : std::optional<std::string>("/");
    if (difference) {
        throw std::runtime_error("element " + *difference +
                                 " would read back differently from the text form; nothing was written");
    }
    output.Commit();
    if (load.endedAt) {
        io.err << "resver: note: " << ShownArgument(line.packages[0]) << ": the binary data ends at byte "
               << *load.endedAt << ", before the records it announces; the text holds the tree as the library "
               << "reads it, with those records empty\n";
    }
    return 0;
}

int RunSetVersion(const CommandLine& line, ResverIo& io) {
    const char* package = line.packages[0];
    const std::u16string path = io.PackagePath(package);
    const std::u16string newVersion = WidenArgument(line.version);
    PackageInspection inspection(path);
    const std::string bytes = PackageBytesWithVersion(inspection, path, line.version, newVersion);

    // "-" reads standard input and writes the changed package to standard output.
    PackageOutput output(package, io.out);
    output.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::u16string written = output.Finish();

    // The package must read back with the new version and, that value aside, the tree it had.
    SetRootVersion(inspection.document.GetRoot(), newVersion);
    KelXmlDoc::CDocument reread;
    const bool loaded = LoadPackage(reread, written, *inspection.format);
    std::optional<std::string> difference =
        loaded ? FirstDifference(inspection.document.GetRoot(), reread.GetRoot()) : std::optional<std::string>("/");
    if (!difference && ReadPackageVersion(written) != newVersion) difference = "/";
    if (difference) {
        throw std::runtime_error("changing the version in place would change element " + *difference +
                                 " as well; the package was left as it was");
    }
    output.Commit();
    return 0;
}

}  // namespace resver
