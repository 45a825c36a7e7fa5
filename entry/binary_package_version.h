// The version of a binary package, read as a load reads the package but no further than the root record's
// attributes: nothing after them can change the answer.
#pragma once

#include <string>

#include "platform/file.h"

// The root's "Version" attribute, or "0.0.0". Reads from the handle's position, which must be the start of
// the package. Raises what the stream reader raises when memory runs out.
std::u16string ReadBinaryPackageVersion(platform::FileHandle file);
