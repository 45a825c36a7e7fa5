// The package version probe: existence, one opening of the file, the look at its first 12 bytes that tells
// the binary form from text, and the root's "Version" attribute read from the package in that form, with
// "0.0.0" for every way it can go wrong. The look is its own step (PackageLook), so that resver inspect
// describes a package from the very look the library takes, and reads its version through the same handle.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file.h"
#include "platform/file_handle_holder.h"

// The answer whenever a package gives no version.
extern const char16_t kDefaultPackageVersion[];  // u"0.0.0"

// The first bytes of a file, where a binary package's marker lies.
constexpr uint32_t kPackageHeaderSize = 12;

// True when a directory search for the path finds an entry.
bool FileExists(const std::u16string& path);

// True when the `delivered` bytes read from the start of a file (of kPackageHeaderSize asked for) hold the
// "<XMD" marker. A window read short is never binary, even when the marker's closing zero byte is all that
// is missing.
bool IsBinaryPackageHeader(const unsigned char* header, uint32_t delivered);

// One look at a package, as the probe takes it: whether anything is at the path, whether the file opens for
// reading (shared for reading only, so a package someone is still writing is not read half-written), and
// its form by the marker in its first kPackageHeaderSize bytes. The file stays open in the look, so what
// reads the package next reads the very file that was looked at, in the form it was found in.
class PackageLook {
public:
    // An open that failed for want of descriptors or memory raises HResultError (RaiseIfOpenLackedResources):
    // it says nothing about the package.
    explicit PackageLook(const std::u16string& path);

    bool Exists() const { return exists_; }
    bool Opened() const { return file_.Get() != nullptr; }
    // The system's code for why a file that exists did not open.
    uint32_t OpenError() const { return openError_; }
    // LoadModeBinary for the marker, else LoadModeText; meaningful once Opened().
    int32_t Mode() const { return mode_; }
    // The open file, standing just after the header window the look read; null when not Opened().
    platform::FileHandle File() const { return file_.Get(); }
    // How many bytes the header read delivered: where the look left the file.
    uint32_t HeaderBytes() const { return delivered_; }

    // The root's "Version" attribute, read on from where the look left the file (a caller that has moved it
    // puts it back first), as a load in Mode() would make it; "0.0.0" when the package is missing, cannot be
    // opened or read, or carries no version. The file is read no further than the answer needs, through a
    // bounded window: a package of any size is answered in memory bounded by its longest token and its
    // deepest nest. Exceptions raised for want of memory pass through.
    std::u16string ReadVersion();

private:
    bool exists_ = false;
    uint32_t openError_ = 0;
    int32_t mode_ = 0;
    unsigned char header_[kPackageHeaderSize] = {};
    uint32_t delivered_ = 0;
    FileHandleHolder file_;
};

// Opens the file as the probe does, reads its header window and closes it. False when it cannot be opened;
// otherwise `mode` is LoadModeBinary for the "<XMD" marker, else LoadModeText. An open that failed for want
// of descriptors or memory raises HResultError instead.
bool SniffLoadMode(const std::u16string& path, int32_t* mode);

// PackageLook, then its ReadVersion: the file is opened once.
std::u16string ReadPackageVersion(std::u16string path);
