// The version of a text package, read through the probe's handle in windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "entry/streamed_text_version.h"
#include "platform/file.h"

// The first top-level element's "Version" attribute, or "0.0.0" when the text does not parse, has no such
// attribute, or cannot be read as a load would read it. `header` holds the `delivered` bytes that the look
// at the start of the file read (zeros after them), and the handle stands just after them.
std::u16string ReadTextPackageVersion(platform::FileHandle file, const unsigned char* header, uint32_t delivered);
