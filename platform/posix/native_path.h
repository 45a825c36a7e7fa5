// File names between UTF-16 and the bytes the POSIX file calls take, in the calling thread's locale encoding:
// the bytes of a name widened by DecodeLocalePath are exactly the bytes ToNativePath gives back, so a path
// argument reaches open() unchanged, whatever bytes it holds.
#pragma once

#include <cstddef>
#include <string>

#include "platform/posix/utf16_sink.h"

namespace platform {
namespace posix {

// Encodes the path up to its first NUL unit. A lone low surrogate U+DC80 to U+DCFF is the byte 80 to FF it
// carries (see DecodeLocalePath). Returns false with errno set when there is nothing to name (ENOENT for the
// empty path) or a character the locale cannot spell (EILSEQ, other lone surrogates too).
bool ToNativePath(const std::u16string& path, std::string* nativePath);

// Decodes a file name: as DecodeLocaleText, but a byte that begins no character becomes the lone surrogate
// that ToNativePath turns back into it. Where the locale would spell a character of the name with other
// bytes than the name has (a locale with two spellings of one character), every byte 80 to FF of the name
// is kept that way instead. Decoding stops being about the name at its first NUL byte; what follows is
// decoded as text.
void DecodeLocalePath(const unsigned char* bytes, std::size_t length, Utf16Sink& sink);

}  // namespace posix
}  // namespace platform
