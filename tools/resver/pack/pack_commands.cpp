// The commands of resver that turn one form of a package into the other: pack and unpack.
#include <stdexcept>

#include "entry/package_version.h"
#include "tools/resver/commands.h"
#include "tools/resver/common/binary_package_load.h"
#include "tools/resver/common/element_tree_comparison.h"
#include "tools/resver/common/package_file.h"
#include "tools/resver/common/person_text.h"
#include "tools/resver/common/utf8_encoding.h"
#include "tools/resver/files/package_output.h"
#include "tools/resver/inspect/package_inspection.h"
#include "tools/resver/pack/binary_package_writer.h"
#include "tools/resver/pack/text_package_writer.h"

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

}  // namespace resver
