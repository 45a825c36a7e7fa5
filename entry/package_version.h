// The package version probe: existence, the look at the first 12 bytes that picks the load mode, the load,
// and the root's "Version" attribute, with "0.0.0" for every way it can go wrong.
#pragma once

#include <cstdint>
#include <string>

// The answer whenever a package gives no version.
extern const char16_t kDefaultPackageVersion[];  // u"0.0.0"

// True when a directory search for the path finds an entry.
bool FileExists(const std::u16string& path);

// Opens the file as the probe does (read, shared for reading only), reads its header window and closes it.
// False when it cannot be opened; otherwise `mode` is LoadModeBinary for the "<XMD" marker, else LoadModeText.
// An open that failed for want of descriptors or memory raises HResultError instead (RaiseIfOpenLackedResources).
bool SniffLoadMode(const std::u16string& path, int32_t* mode);

// The "Version" attribute of the package's root element; "0.0.0" when the package is missing, cannot be
// opened or read, or carries no version. Exceptions of the loading layers pass through, and a text load that
// fails because its buffers cannot be allocated raises std::bad_alloc rather than answering "0.0.0", as an open
// that fails for want of descriptors or memory raises HResultError.
std::u16string ReadPackageVersion(std::u16string path);
