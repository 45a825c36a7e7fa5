// JSON string literals for inspect --json.
#pragma once

#include <string>
#include <string_view>

namespace resver {

// The text as a quoted JSON string of printable ASCII only: '"' and '\' as \" and \\, every other unit
// outside 0x20-0x7E as \uXXXX of that UTF-16 unit. Working unit by unit keeps lone surrogates intact, so a
// consumer sees exactly the units the library holds.
std::string JsonString(std::u16string_view text);

}  // namespace resver
