// Character classes and prefix matching shared by the decoder, the tokenizer and the builder.
#pragma once

#include <cstdint>

// Only these four count as whitespace anywhere in the grammar: tab, line feed, carriage return and space,
// tested as one bit each of a mask indexed by the unit.
constexpr uint64_t kXmlWhitespaceMask = (uint64_t{1} << u'\t') | (uint64_t{1} << u'\n') | (uint64_t{1} << u'\r') |
                                       (uint64_t{1} << u' ');

inline bool IsXmlWhitespace(char16_t c) {
    return c <= u' ' && ((kXmlWhitespaceMask >> c) & 1) != 0;
}

// Case is disregarded for the ASCII letters A to Z only; every other unit compares as itself.
inline char16_t FoldXmlAsciiCase(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

enum class XmlCase { Exact, IgnoreAscii };

// The text just after `prefix` when `text` begins with it, else null; an empty prefix always matches.
// The comparison stops at the first difference, so a text that ends early is read only up to its NUL.
inline const char16_t* MatchXmlPrefix(const char16_t* text, const char16_t* prefix, XmlCase rule) {
    for (; *prefix != 0; ++text, ++prefix) {
        const bool same = rule == XmlCase::Exact ? *text == *prefix
                                                 : FoldXmlAsciiCase(*text) == FoldXmlAsciiCase(*prefix);
        if (!same) return nullptr;
    }
    return text;
}
