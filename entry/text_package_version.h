// The version of a text package, read through the probe's handle in windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "entry/streamed_text_version.h"
#include "platform/file.h"

// Where a text package's body begins and how it reads, by its first three bytes (zeros past the file's end):
// FF FE is UTF-16LE and EF BB BF UTF-8, each after its mark; anything else is the whole file, in the ANSI
// code page, or in UTF-8 for a caller that reads unmarked text as UTF-8.
struct TextBodyStart {
    TextBodyForm form;
    std::size_t markLength;
};
TextBodyStart FindTextBodyStart(const unsigned char* firstBytes, bool unmarkedIsUtf8);

// The first top-level element's "Version" attribute, or "0.0.0" when the text does not parse, has no such
// attribute, or cannot be read as a load would read it. `header` holds the `delivered` bytes that the look
// at the start of the file read (zeros after them), and the handle stands just after them.
std::u16string ReadTextPackageVersion(platform::FileHandle file, const unsigned char* header, uint32_t delivered);
