// UTF-16 to UTF-8, written here because the standard's converters are deprecated and differ by platform.
#include "tools/resver/common/utf8_encoding.h"

#include <cstdint>

#include "platform/text/utf16.h"
namespace resver {

namespace {

// The byte count follows the range: one byte below 0x80, two below 0x800, three below 0x10000,
// four otherwise; U+00E9 gives 0xC3 0xA9.
void AppendCodePoint(std::string& bytes, uint32_t point) {
    if (point < 0x80) {
        bytes.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        bytes.push_back(static_cast<char>(0xC0 | (point >> 6)));
        bytes.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        bytes.push_back(static_cast<char>(0xE0 | (point >> 12)));
        bytes.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        bytes.push_back(static_cast<char>(0xF0 | (point >> 18)));
        bytes.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

}  // namespace

std::string EncodeUtf8(std::u16string_view text) {
    std::string bytes;
    // One byte per unit is the least the output can take; longer output grows the string as it
    // goes.
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        uint32_t point = text[i];
        // The i + 1 check keeps a high surrogate at the very end from reading past the text.
        if (platform::IsHighSurrogate(point) && i + 1 < text.size() && platform::IsLowSurrogate(text[i + 1])) {
            point = platform::CodePointOfPair(point, text[i + 1]);
            // Steps over the low half already folded into the code point.
            ++i;
        } else if (platform::IsSurrogate(point)) {
            // A lone low surrogate, or a high one without its partner, becomes U+FFFD, so the
            // output stays valid UTF-8.
            point = platform::kReplacementCharacter;
        }
        AppendCodePoint(bytes, point);
    }
    return bytes;
}

}  // namespace resver
