// The system's own message for an error code, fetched by the test itself, to hold the library's copy against.
#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// FormatMessageW's text for the code in the user's default language, as the system wrote it.
std::u16string SystemMessageFor(uint32_t code);

}  // namespace testing_support
