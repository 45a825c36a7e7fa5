// Text escaped for the library's decoder, which knows the four entities &lt; &gt; &amp; &quot; and nothing
// else: every character that could stand for markup is written as one of them.
#pragma once

#include <string>
#include <string_view>

namespace resver {

// Appends `text` with '&', '<', '>' and '"' written as their entities; decoding gives `text` back.
void AppendXmlEscaped(std::u16string& out, std::u16string_view text);

// The same over bytes of an ASCII-compatible encoding (UTF-8, the locale's), whose four characters are
// single bytes of the same value that never occur inside another character.
std::string XmlEscapedBytes(std::string_view bytes);

}  // namespace resver
