// Bytes in the calling thread's LC_CTYPE encoding (what uselocale set, else the global locale) to
// UTF-16: the POSIX stand-in for the thread's ANSI code page.
#pragma once

#include <cstddef>

#include "platform/posix/utf16_sink.h"

namespace platform {
namespace posix {

// What a byte that begins no character of the locale becomes.
enum class UnmappedBytes {
    Replace,  // U+FFFD, as for any text
    Escape,   // a byte 80 to FF the lone low surrogate U+DC00 + byte, so that a file name keeps its bytes
};

// The lone low surrogates that stand for bytes 80 to FF of a file name: U+DC80 to U+DCFF.
constexpr char32_t kEscapedByteBase = 0xDC00;

// A byte that begins no character gives one unit (see UnmappedBytes) and decoding goes on at the next byte; a
// character cut off by the end of the bytes gives one unit per byte left.
void DecodeLocaleText(const unsigned char* bytes, std::size_t length, Utf16Sink& sink,
                      UnmappedBytes unmapped = UnmappedBytes::Replace);

}  // namespace posix
}  // namespace platform
