// Finds the version a package file records: the "Version" attribute of its root element, or "0.0.0".
#include "entry/package_version.h"

#include <cstring>

#include "entry/binary_package_version.h"
#include "entry/text_package_version.h"
#include "platform/file.h"
#include "platform/file_handle_holder.h"
#include "platform/syserror.h"
#include "xmldoc/document.h"

const char16_t kDefaultPackageVersion[] = u"0.0.0";

namespace {

// A binary package starts with the counted string "<XMD": a 4-byte length, then these UTF-16LE units.
constexpr std::size_t kMarkerOffset = 4;
constexpr unsigned char kBinaryMarker[] = {0x3C, 0x00, 0x58, 0x00, 0x4D, 0x00, 0x44, 0x00};
static_assert(kMarkerOffset + sizeof(kBinaryMarker) == kPackageHeaderSize);

// Shared for reading only, so a package that someone is still writing is not probed half-written.
platform::FileHandle OpenPackage(const std::u16string& path) {
    return platform::OpenFileForReading(path, platform::OpenAccess::ReadShareRead);
}

}  // namespace

bool FileExists(const std::u16string& path) { return platform::PathExists(path); }

bool IsBinaryPackageHeader(const unsigned char* header, uint32_t delivered) {
    return delivered == kPackageHeaderSize &&
           std::memcmp(header + kMarkerOffset, kBinaryMarker, sizeof(kBinaryMarker)) == 0;
}

bool SniffLoadMode(const std::u16string& path, int32_t* mode) {
    CFileHandleHolder file(OpenPackage(path));
    if (file.Get() == nullptr) {
        platform::RaiseIfOpenLackedResources(platform::LastErrorCode());
        return false;
    }
    // Bytes the read does not deliver (a short file, a failed read) stay 0.
    unsigned char header[kPackageHeaderSize] = {};
    uint32_t delivered = 0;
    platform::ReadFile(file.Get(), header, kPackageHeaderSize, &delivered);
    *mode = IsBinaryPackageHeader(header, delivered) ? KelXmlDoc::LoadModeBinary : KelXmlDoc::LoadModeText;
    return true;
}

std::u16string ReadPackageVersion(std::u16string path) {
    if (!FileExists(path)) return kDefaultPackageVersion;
    // One handle for the look at the header and for the reading, so a package that is replaced by its other
    // form in between is read whole in the form it was found in.
    CFileHandleHolder file(OpenPackage(path));
    if (file.Get() == nullptr) {
        // Out of descriptors or memory is the system's failure, not a fact about the package.
        platform::RaiseIfOpenLackedResources(platform::LastErrorCode());
        return kDefaultPackageVersion;
    }

    unsigned char header[kPackageHeaderSize] = {};
    uint32_t delivered = 0;
    platform::ReadFile(file.Get(), header, kPackageHeaderSize, &delivered);
    if (!IsBinaryPackageHeader(header, delivered)) return ReadTextPackageVersion(file.Get(), header, delivered);
    // The binary records are read from the start of the file, as a load reads them.
    if (!platform::SeekFile(file.Get(), 0, platform::SeekOrigin::Begin, nullptr)) return kDefaultPackageVersion;
    return ReadBinaryPackageVersion(file.Get());
}
