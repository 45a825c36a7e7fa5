// Character classes and prefix matching shared by the decoder, the tokenizer and the builder.
#pragma once

// Only these four count as whitespace anywhere in the grammar.
inline bool IsXmlWhitespace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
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
