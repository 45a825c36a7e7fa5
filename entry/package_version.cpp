// Finds the version a package file records: the "Version" attribute of its root element, or "0.0.0".
#include "entry/package_version.h"

#include <cstring>

#include "platform/file.h"
#include "platform/file_handle_holder.h"
#include "platform/syserror.h"
#include "xmldoc/document.h"

const char16_t kDefaultPackageVersion[] = u"0.0.0";

namespace {

// A binary package starts with the counted string "<XMD": a 4-byte length, then these UTF-16LE units.
constexpr std::size_t kHeaderWindowSize = 12;
constexpr std::size_t kMarkerOffset = 4;
constexpr unsigned char kBinaryMarker[] = {0x3C, 0x00, 0x58, 0x00, 0x4D, 0x00, 0x44, 0x00};
static_assert(kMarkerOffset + sizeof(kBinaryMarker) == kHeaderWindowSize);

}  // namespace

bool FileExists(const std::u16string& path) { return platform::PathExists(path); }

bool SniffLoadMode(const std::u16string& path, int32_t* mode) {
    // Shared for reading only, so a package that someone is still writing is not probed half-written.
    CFileHandleHolder file(platform::OpenFileForReading(path, platform::OpenAccess::ReadShareRead));
    if (file.Get() == nullptr) {
        platform::RaiseIfOpenLackedResources(platform::LastErrorCode());
        return false;
    }

    // Bytes the read does not deliver (a short file, a failed read) stay 0. A window read short is never
    // binary, even when the marker's closing zero byte is all that is missing.
    unsigned char header[kHeaderWindowSize] = {};
    uint32_t delivered = 0;
    platform::ReadFile(file.Get(), header, kHeaderWindowSize, &delivered);
    file.Close();

    const bool binary = delivered == kHeaderWindowSize &&
                        std::memcmp(header + kMarkerOffset, kBinaryMarker, sizeof(kBinaryMarker)) == 0;
    *mode = binary ? KelXmlDoc::LoadModeBinary : KelXmlDoc::LoadModeText;
    return true;
}

std::u16string ReadPackageVersion(std::u16string path) {
    std::u16string version = kDefaultPackageVersion;
    if (!FileExists(path)) return version;

    int32_t mode = KelXmlDoc::LoadModeText;
    if (!SniffLoadMode(path, &mode)) return version;

    // Load opens the file again with its own sharing; the probe's handle is already closed.
    // A body that could not be held for want of memory raises: "0.0.0" would be a wrong answer then.
    KelXmlDoc::CDocument document;
    if (KelXmlDoc::LoadRaisingOutOfMemory(document, path.c_str(), mode)) {
        version = document.GetRoot().GetAttribute(u"Version", kDefaultPackageVersion);
    }
    // Nothing but the load has touched the tree, so it goes without a walk through a million elements.
    document.ResetUnchangedTree();
    return version;
}
