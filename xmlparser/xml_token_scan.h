// The tokenizer's scans as inline functions: the builder reads every token through them without a call
// per token, and xml_tokenizer.cpp gives them their public names. One forward pass over the text, no
// copies; tokens are pointers into the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/text/unit_scan.h"
#include "xmlparser/xml_chars.h"
#include "xmlparser/xml_tokenizer.h"

namespace xml_scan {

// What a unit below U+0100 means to the scans below; every unit from U+0100 up is ordinary.
enum : uint8_t {
    WordEnds = 1,    // the NUL, whitespace, "<", "=" and ">"
    WordMayEnd = 2,  // "/", which ends a word only when ">" follows
    RunMayEnd = 4,   // the NUL, "<", ">", "/" and the quote marks: where a text run's scan looks closer
};

struct UnitClassTable {
    uint8_t classes[256];
    constexpr UnitClassTable() : classes() {
        for (const char16_t c : {u'\0', u'\t', u'\n', u'\r', u' ', u'<', u'=', u'>'}) classes[c] |= WordEnds;
        classes[u'/'] |= WordMayEnd;
        for (const char16_t c : {u'\0', u'<', u'>', u'/', u'"', u'\''}) classes[c] |= RunMayEnd;
    }
};

inline constexpr UnitClassTable UnitClasses;

inline uint8_t ClassOf(char16_t c) { return c < 0x100 ? UnitClasses.classes[c] : 0; }

inline uint64_t SecondUnitBit(char16_t c) { return uint64_t{1} << (c & 63); }

// See SkipXmlWhitespace.
inline char16_t SkipWhitespace(XmlParseState* state) {
    const char16_t* p = state->cursor;
    while (IsXmlWhitespace(*p)) ++p;
    if (*p == 0) {
        state->cursor = p;
        return 0;
    }
    state->cursor = p + 1;
    return *p;
}

// The first unit at or after `p`, in a padded text, that may end a word: one up to U+0020 (the NUL and
// whitespace among them), "<", "=", ">" or "/".
inline const char16_t* FindWordEndCandidate(const char16_t* p) {
    return platform::FindUnitAtMostOrInTripleOrEqualPadded(p, u' ', u'<', u'/');
}

// A word ends at the NUL, at whitespace (consumed with the word but not part of it), before "<", "=" or
// ">", and before a "/" that starts "/>". Quote marks, "?", "&" and any other "/" belong to it.
template <bool Padded = false>
inline std::size_t ReadWord(XmlParseState* state, const char16_t* start) {
    const char16_t* p = start + 1;
    for (;; ++p) {
        if constexpr (Padded) p = FindWordEndCandidate(p);
        const uint8_t unitClass = ClassOf(*p) & (WordEnds | WordMayEnd);
        if (unitClass == 0) continue;
        if (unitClass == WordEnds || p[1] == u'>') break;
    }
    state->cursor = IsXmlWhitespace(*p) ? p + 1 : p;
    return static_cast<std::size_t>(p - start);
}

// There is no escape inside quotes: the next mark of the same kind ends the string. The whitespace after
// it is consumed too, so an error reported just after a quoted string lies past that whitespace.
template <bool Padded = false>
inline bool ReadQuoted(XmlParseState* state, const char16_t* start, std::size_t* length) {
    const char16_t mark = *start;
    const char16_t* p = start + 1;
    if constexpr (Padded) {
        const char16_t marks[] = {mark};
        p = platform::FindAnyUnitOrZeroPadded(p, marks);
    } else {
        while (*p != 0 && *p != mark) ++p;
    }
    if (*p == 0) {
        state->cursor = p;
        state->error = XmlErrorUnmatchedQuote;
        return false;
    }
    *length = static_cast<std::size_t>(p + 1 - start);
    ++p;
    while (IsXmlWhitespace(*p)) ++p;
    state->cursor = p;
    return true;
}

inline const XmlVerbatimSection* MatchVerbatimOpening(XmlParseState* state, const char16_t* start) {
    if ((state->verbatimSecondUnits & SecondUnitBit(start[1])) == 0) return nullptr;
    for (const XmlVerbatimSection* row = state->verbatimTable; row->open != nullptr; ++row) {
        if (const char16_t* after = MatchXmlPrefix(start, row->open, XmlCase::IgnoreAscii)) {
            state->cursor = after;
            return row;
        }
    }
    return nullptr;
}

// See SkipXmlTextRunTokens. `continued` goes on with a run that an earlier call left at this position, in
// the middle of a token, where the unit before it is the text's and says what a quote mark means here.
template <bool Padded = false>
inline void SkipTextRunTokens(XmlParseState* state, bool continued = false) {
    const char16_t* const start = state->cursor;
    const char16_t* p = start;
    for (;; ++p) {
        if constexpr (Padded) {
            static constexpr char16_t kMayEndRun[] = {u'<', u'>', u'/', u'"', u'\''};
            p = platform::FindAnyUnitOrZeroPadded(p, kMayEndRun);
        } else if ((ClassOf(*p) & RunMayEnd) == 0) {
            continue;
        }
        const char16_t c = *p;
        if (c == u'/') {
            if (p[1] == u'>') break;
        } else if (c == u'"' || c == u'\'') {
            // A quote mark opens a quoted string only where a token starts: here at the start, or after
            // whitespace or "=". After anything else it belongs to a word.
            if ((p == start && !continued) || IsXmlWhitespace(p[-1]) || p[-1] == u'=') break;
        } else {
            break;  // the NUL, "<" or ">"
        }
    }
    state->cursor = p;
}

// See NextXmlToken.
template <bool Padded = false>
inline XmlToken NextToken(XmlParseState* state) {
    const char16_t first = SkipWhitespace(state);
    if (first == 0) return XmlToken{nullptr, 0, XmlTokenEnd, nullptr};
    const char16_t* const start = state->cursor - 1;
    switch (first) {
        case u'"':
        case u'\'': {
            std::size_t length = 0;
            if (!ReadQuoted<Padded>(state, start, &length)) return XmlToken{nullptr, 0, XmlTokenEnd, nullptr};
            return XmlToken{start, length, XmlTokenQuoted, nullptr};
        }
        case u'=':
            return XmlToken{start, 1, XmlTokenEquals, nullptr};
        case u'>':
            return XmlToken{start, 1, XmlTokenTagClose, nullptr};
        case u'<':
            // Every opening string of the verbatim table begins with "<", so only here can one match.
            if (const XmlVerbatimSection* row = MatchVerbatimOpening(state, start)) {
                return XmlToken{start, 0, XmlTokenVerbatim, row};
            }
            if (start[1] == u'/') {
                ++state->cursor;
                return XmlToken{start, 2, XmlTokenEndTagOpen, nullptr};
            }
            if (start[1] == u'?') {
                ++state->cursor;
                return XmlToken{start, 2, XmlTokenPiOpen, nullptr};
            }
            return XmlToken{start, 1, XmlTokenTagOpen, nullptr};
        case u'/':
            if (start[1] == u'>') {
                ++state->cursor;
                return XmlToken{start, 2, XmlTokenEmptyTagClose, nullptr};
            }
            break;
        default:
            break;
    }
    return XmlToken{start, ReadWord<Padded>(state, start), XmlTokenWord, nullptr};
}

}  // namespace xml_scan
