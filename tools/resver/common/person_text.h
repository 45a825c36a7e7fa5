// Values as resver shows them to a person: UTF-8, with control characters made visible so that every
// fact and every element stays on its own line.
#pragma once

#include <string>
#include <string_view>

namespace resver {

// UTF-8 of the text, with line breaks, tabs and other control characters written as \n, \r, \t or \u00XX.
std::string PersonText(std::u16string_view text);

// The same inside double quotes, with '"' and '\' escaped as well, so that the value's extent is clear.
std::string PersonQuoted(std::u16string_view text);

// The text without the line breaks at its end: system messages end with one, which shown escaped would
// only be noise.
std::u16string WithoutTrailingLineBreaks(std::u16string text);

}  // namespace resver
