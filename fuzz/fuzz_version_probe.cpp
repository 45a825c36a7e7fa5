// Fuzz target: any file through the streaming version probe, against loading it. The probe answers what a
// load in the sniffed mode and the root's GetAttribute answer; and a text body read in windows of any size,
// in mode 0 and in mode 2 (unmarked text as UTF-8), answers what a load of the whole body in that mode does.
#include "entry/package_version.h"
#include "entry/text_package_version.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "tests/entry/memory_text_body.h"
#include "xmldoc/document.h"

using fuzz_support::Check;

namespace {

std::u16string LoadedVersion(const std::u16string& path, int32_t mode) {
    KelXmlDoc::CDocument document;
    if (!document.Load(path.c_str(), mode)) return kDefaultPackageVersion;
    return document.GetRoot().GetAttribute(u"Version", kDefaultPackageVersion);
}

std::u16string StreamedVersion(const uint8_t* data, std::size_t size, bool unmarkedIsUtf8, std::size_t window,
                               std::size_t piece) {
    unsigned char first[3] = {};
    for (std::size_t index = 0; index < size && index < 3; ++index) first[index] = data[index];
    const KelXmlDoc::TextBodyStart start = KelXmlDoc::FindTextBodyStart(first, unmarkedIsUtf8);
    const std::size_t mark = start.markLength < size ? start.markLength : size;
    testing_support::MemoryTextBody body(std::string(reinterpret_cast<const char*>(data) + mark, size - mark), piece);
    TextWindowSizes sizes;
    sizes.windowUnits = window;
    sizes.pieceBytes = piece;
    const StreamedTextVersion version = ReadStreamedTextVersion(body, start.form, sizes);
    return version.parsed && version.found ? version.value : std::u16string(kDefaultPackageVersion);
}

}  // namespace

int FuzzVersionProbe(const uint8_t* data, std::size_t size) {
    const std::u16string path = fuzz_support::WriteScratchPackage(data, size);
    const std::u16string text = LoadedVersion(path, KelXmlDoc::LoadModeText);
    const bool binary = IsBinaryPackageHeader(data, size >= kPackageHeaderSize ? kPackageHeaderSize : 0);
    const std::u16string sniffed = binary ? LoadedVersion(path, KelXmlDoc::LoadModeBinary) : text;
    Check(ReadPackageVersion(path) == sniffed, "the probe answers what a load in its sniffed mode answers");

    // Window and piece sizes from the input itself, small enough that most inputs cross several windows. (The
    // tests place every boundary in small texts; a piece of a few bytes more here keeps the target fast.)
    const std::size_t window = 1 + (size == 0 ? 0 : data[size - 1] % 29);
    const std::size_t piece = 1 + size % 61;
    Check(StreamedVersion(data, size, false, window, piece) == text, "a text read in windows answers as mode 0");
    // Behind a byte-order mark both modes read alike.
    const bool marked = (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) ||
                        (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF);
    if (!marked) {
        Check(StreamedVersion(data, size, true, window, piece) == LoadedVersion(path, KelXmlDoc::LoadModeTextUtf8),
              "a text read in windows answers as mode 2");
    }
    return 0;
}
