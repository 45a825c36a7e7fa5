// Fuzz target: any file loaded as a binary package, and through the whole version probe. A binary load
// always succeeds, builds no more records than the file's bytes can pay for, and the probe answers the
// version of the document that its sniffed mode loads.
#include <vector>

#include "entry/package_version.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "xmldoc/document.h"

using fuzz_support::Check;
using KelXmlDoc::CDocument;
using KelXmlDoc::CElement;

namespace {

// Elements and attributes under `root`, itself included, counted without recursion.
std::size_t CountRecords(const CElement& root) {
    std::size_t records = 0;
    std::vector<const CElement*> pending{&root};
    while (!pending.empty()) {
        const CElement* element = pending.back();
        pending.pop_back();
        records += 1 + static_cast<std::size_t>(element->GetAttributeCount());
        const KelXmlDoc::CElements* children = element->GetChildren();
        for (int32_t index = 0; children != nullptr && index < children->GetCount(); ++index) {
            pending.push_back(children->GetAt(index));
        }
    }
    return records;
}

std::u16string LoadedVersion(const std::u16string& path, int32_t mode) {
    CDocument document;
    if (!document.Load(path.c_str(), mode)) return kDefaultPackageVersion;
    return document.GetRoot().GetAttribute(u"Version", kDefaultPackageVersion);
}

}  // namespace

int FuzzBinaryDocument(const uint8_t* data, std::size_t size) {
    const std::u16string& path = fuzz_support::WriteScratchPackage(data, size);
    CDocument document;
    Check(document.Load(path.c_str(), KelXmlDoc::LoadModeBinary), "a binary load always succeeds");
    Check(document.GetErrorText().empty(), "a binary load leaves no error");
    // Each record after the root is made only once the one before it has read at least 4 bytes.
    Check(CountRecords(document.GetRoot()) <= 1 + size / 4, "a file builds no more records than it pays for");

    // The marker slot is bytes 4 to 11 of a file that has all 12 header bytes.
    const bool binary = size >= 12 && fuzz_support::Utf16Units(data + 4, 8) == u"<XMD";
    int32_t mode = -1;
    Check(SniffLoadMode(path, &mode), "the probe opens an existing file");
    Check((mode == KelXmlDoc::LoadModeBinary) == binary, "the probe picks binary exactly for the marker");
    const std::u16string expected =
        binary ? std::u16string(document.GetRoot().GetAttribute(u"Version", kDefaultPackageVersion))
               : LoadedVersion(path, KelXmlDoc::LoadModeText);
    Check(ReadPackageVersion(path) == expected, "the probe answers the version its sniffed mode loads");
    return 0;
}
