// Turns a UTF-16 path into the bytes the POSIX file calls take: the calling thread's locale encoding.
#pragma once

#include <string>

namespace platform {
namespace posix {

// Encodes the path up to its first NUL unit. Returns false with errno set when there is nothing to
// name (ENOENT for the empty path) or a character the locale cannot spell (EILSEQ, lone surrogates too).
bool ToNativePath(const std::u16string& path, std::string* nativePath);

}  // namespace posix
}  // namespace platform
