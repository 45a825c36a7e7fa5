// UTF-16 to UTF-8 for everything resver prints for people: names, values, versions.
#pragma once

#include <string>
#include <string_view>

namespace resver {

// Surrogate pairs become one four-byte sequence; a surrogate without its partner becomes U+FFFD, so any
// tree the library can hold prints as valid UTF-8.
std::string EncodeUtf8(std::u16string_view text);

}  // namespace resver
