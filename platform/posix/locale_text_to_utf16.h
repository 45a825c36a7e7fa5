// Bytes in the calling thread's LC_CTYPE encoding (what uselocale set, else the global locale) to
// UTF-16: the POSIX stand-in for the thread's ANSI code page.
#pragma once

#include <cstddef>

#include "platform/posix/utf16_sink.h"

namespace platform {
namespace posix {

// A byte that begins no character gives one U+FFFD and decoding goes on at the next byte; a character
// cut off by the end of the bytes gives one U+FFFD per byte left.
void DecodeLocaleText(const unsigned char* bytes, std::size_t length, Utf16Sink& sink);

}  // namespace posix
}  // namespace platform
