// JSON string literals for inspect --json.
#include "tools/resver/inspect/json_string.h"

namespace resver {

// Two extra bytes hold the quote marks. This is exact for all-printable text; each escape grows
// the string past it.
std::string JsonString(std::u16string_view text) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string literal;
    literal.reserve(text.size() + 2);
    literal.push_back('"');
    for (const char16_t unit : text) {
        if (unit == u'"' || unit == u'\\') {
            literal.push_back('\\');
            literal.push_back(static_cast<char>(unit));
        } else if (unit >= 0x20 && unit <= 0x7E) {
            literal.push_back(static_cast<char>(unit));
        } else {
            literal += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) literal.push_back(kHexDigits[(unit >> shift) & 0xF]);
        }
    }
    literal.push_back('"');
    return literal;
}

}  // namespace resver
