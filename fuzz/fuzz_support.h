// What the fuzz targets share: turning raw input into the texts the library takes, a scratch file for the
// loaders, and the check that stops a run when a property of the library does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_support {

// Prints what failed and aborts, so libFuzzer keeps the input and the replay test fails on it.
void Check(bool condition, const char* what);

// The bytes as UTF-16LE code units; an odd last byte makes a unit with a zero high byte.
std::u16string Utf16Units(const uint8_t* data, std::size_t size);

// The bytes read as UTF-8 by the platform layer's conversion: bytes that form no character become U+FFFD.
std::u16string Utf8Text(const uint8_t* data, std::size_t size);

// Rewrites this process's one scratch package file with the bytes and returns its path as the loaders take
// it. The file lives in a folder of its own (under TMPDIR, which scripts/fuzz.sh points at memory) that goes
// when the process ends.
const std::u16string& WriteScratchPackage(const uint8_t* data, std::size_t size);

}  // namespace fuzz_support
