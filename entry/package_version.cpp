// Finds the version a package file records: the "Version" attribute of its root element, or "0.0.0".
#include "entry/package_version.h"

#include <cstring>

#include "entry/binary_package_version.h"
#include "entry/text_package_version.h"
#include "platform/syserror.h"
#include "xmldoc/document.h"

const char16_t kDefaultPackageVersion[] = u"0.0.0";

namespace {

// A binary package starts with the counted string "<XMD": a 4-byte length, then these UTF-16LE units.
constexpr std::size_t kMarkerOffset = 4;
constexpr unsigned char kBinaryMarker[] = {0x3C, 0x00, 0x58, 0x00, 0x4D, 0x00, 0x44, 0x00};
static_assert(kMarkerOffset + sizeof(kBinaryMarker) == kPackageHeaderSize);

// Opens the package as the probe does and reads its header window: bytes the read does not deliver (a
// short file, a failed read) stay 0. False, with the system's code, when it does not open.
bool OpenAndReadHeader(const std::u16string& path, FileHandleHolder* file, unsigned char* header,
                       uint32_t* delivered, uint32_t* openError) {
    file->Attach(platform::OpenFileForReading(path, platform::OpenAccess::ReadShareRead));
    if (file->Get() == nullptr) {
        *openError = platform::LastErrorCode();
        // Out of descriptors or memory is the system's failure, not a fact about the package.
        platform::RaiseIfOpenLackedResources(*openError);
        return false;
    }
    platform::ReadFile(file->Get(), header, kPackageHeaderSize, delivered);
    return true;
}

int32_t ModeOf(const unsigned char* header, uint32_t delivered) {
    return IsBinaryPackageHeader(header, delivered) ? KelXmlDoc::LoadModeBinary : KelXmlDoc::LoadModeText;
}

}  // namespace

bool FileExists(const std::u16string& path) { return platform::PathExists(path); }

bool IsBinaryPackageHeader(const unsigned char* header, uint32_t delivered) {
    return delivered == kPackageHeaderSize &&
           std::memcmp(header + kMarkerOffset, kBinaryMarker, sizeof(kBinaryMarker)) == 0;
}

PackageLook::PackageLook(const std::u16string& path) {
    exists_ = FileExists(path);
    if (exists_ && OpenAndReadHeader(path, &file_, header_, &delivered_, &openError_)) {
        mode_ = ModeOf(header_, delivered_);
    }
}

std::u16string PackageLook::ReadVersion() {
    if (!Opened()) return kDefaultPackageVersion;
    if (mode_ != KelXmlDoc::LoadModeBinary) return ReadTextPackageVersion(File(), header_, delivered_);
    // The binary records are read from the start of the file, as a load reads them.
    if (!platform::SeekFile(File(), 0, platform::SeekOrigin::Begin, nullptr)) return kDefaultPackageVersion;
    return ReadBinaryPackageVersion(File());
}

bool SniffLoadMode(const std::u16string& path, int32_t* mode) {
    FileHandleHolder file;
    unsigned char header[kPackageHeaderSize] = {};
    uint32_t delivered = 0;
    uint32_t openError = 0;
    if (!OpenAndReadHeader(path, &file, header, &delivered, &openError)) return false;
    *mode = ModeOf(header, delivered);
    return true;
}

std::u16string ReadPackageVersion(std::u16string path) { return PackageLook(path).ReadVersion(); }
