// UTF-8 bytes to UTF-16, replacing each maximal subpart of an ill-formed sequence with one U+FFFD,
// the way browsers decode UTF-8. A byte-order mark is kept as U+FEFF: callers deal with marks.
#pragma once

#include <cstddef>

#include "platform/posix/utf16_sink.h"

namespace platform {
namespace posix {

void DecodeUtf8(const unsigned char* bytes, std::size_t length, Utf16Sink& sink);

}  // namespace posix
}  // namespace platform
