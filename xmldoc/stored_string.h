// Strings of the binary element stream as text: a stored string is the UTF-16LE units of its bytes up to the
// first zero unit, or all of them when none is zero; an odd last byte is ignored.
#pragma once

#include <cstdint>
#include <string>

namespace KelXmlDoc {

// Copies the units before the first zero unit among the first `units` stored at `bytes` to `out`, and
// returns how many there are. `out` has room for `units`, all of which may be written.
uint32_t CopyStoredUnits(char16_t* out, const unsigned char* bytes, uint32_t units);

// The text of a string that ReadString returned with `length` bytes; null reads as empty.
std::u16string StoredStringText(const void* bytes, uint32_t length);

}  // namespace KelXmlDoc
