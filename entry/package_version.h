// The package version probe: existence, one opening of the file, the look at its first 12 bytes that tells
// the binary form from text, and the root's "Version" attribute read from the package in that form, with
// "0.0.0" for every way it can go wrong.
#pragma once

#include <cstdint>
#include <string>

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

// Opens the file as the probe does (read, shared for reading only), reads its header window and closes it.
// False when it cannot be opened; otherwise `mode` is LoadModeBinary for the "<XMD" marker, else LoadModeText.
// An open that failed for want of descriptors or memory raises HResultError instead (RaiseIfOpenLackedResources).
bool SniffLoadMode(const std::u16string& path, int32_t* mode);

// The "Version" attribute of the package's root element, as a load in the sniffed mode would make it;
// "0.0.0" when the package is missing, cannot be opened or read, or carries no version. The file is opened
// once, and read no further than the answer needs, through a bounded window: a package of any size is
// answered in memory bounded by its longest token and its deepest nest. Exceptions raised for want of
// memory pass through.
// An open that failed for want of descriptors or memory raises HResultError as well.
std::u16string ReadPackageVersion(std::u16string path);
