// UTF-16 surrogates, for every caller that pairs, splits or checks them.
#pragma once

namespace platform {

// What a decoder puts for what it cannot decode, and what an encoder writes for a lone surrogate.
constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// A code point UTF-16 can carry: not above U+10FFFF, and no surrogate.
constexpr bool IsUnicodeScalar(char32_t value) { return value <= 0x10FFFF && !IsSurrogate(value); }

// The code point of a high and a low surrogate.
constexpr char32_t CodePointOfPair(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// The two halves of a code point from U+10000 up.
constexpr char16_t HighSurrogateOf(char32_t codePoint) {
    return static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
}
constexpr char16_t LowSurrogateOf(char32_t codePoint) {
    return static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
}

}  // namespace platform
