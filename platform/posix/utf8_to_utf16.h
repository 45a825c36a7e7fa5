// UTF-8 bytes to UTF-16, replacing each maximal subpart of an ill-formed sequence with one U+FFFD,
// the way browsers decode UTF-8. A byte-order mark is kept as U+FEFF: callers deal with marks.
#pragma once

#include <cstddef>

#include "platform/posix/utf16_sink.h"

namespace platform {
namespace posix {

void DecodeUtf8(const unsigned char* bytes, std::size_t length, Utf16Sink& sink);

// Decodes the complete, well-formed UTF-8 sequences at the start of the bytes and returns how many bytes
// they took: it stops before the first byte that does not begin one (an ill-formed byte, or a sequence
// cut off by the end), and, while the sink stores, where the sink's room might not hold what follows, so
// it may stop early; what it leaves is for the caller's own rules, one sequence at a time. Every
// well-formed sequence is a character to every UTF-8 decoder, so its output is what any of them gives.
std::size_t DecodeWellFormedUtf8(const unsigned char* bytes, std::size_t length, Utf16Sink& sink);

}  // namespace posix
}  // namespace platform
