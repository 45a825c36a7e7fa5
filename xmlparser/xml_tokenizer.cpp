// The tokenizer: one forward pass over the text, no copies; tokens are pointers into the text.
#include "xmlparser/xml_tokenizer.h"

#include "xmlparser/xml_chars.h"

namespace {
std::size_t IndexOf(const XmlParseState* state, const char16_t* p) {
    return static_cast<std::size_t>(p - state->text);
}

// A word ends at the NUL, at whitespace (consumed with the word but not part of it), before "<", "=" or
// ">", and before a "/" that starts "/>". Quote marks, "?", "&" and any other "/" belong to it.
std::size_t ReadWord(XmlParseState* state, const char16_t* start) {
    const char16_t* p = start + 1;
    for (;; ++p) {
        const char16_t c = *p;
        if (c == 0 || c == u'<' || c == u'=' || c == u'>' || (c == u'/' && p[1] == u'>')) break;
        if (IsXmlWhitespace(c)) {
            state->position = IndexOf(state, p + 1);
            return static_cast<std::size_t>(p - start);
        }
    }
    state->position = IndexOf(state, p);
    return static_cast<std::size_t>(p - start);
}

// There is no escape inside quotes: the next mark of the same kind ends the string. The whitespace after
// it is consumed too, so an error reported just after a quoted string lies past that whitespace.
bool ReadQuoted(XmlParseState* state, const char16_t* start, std::size_t* length) {
    const char16_t mark = *start;
    const char16_t* p = start + 1;
    while (*p != 0 && *p != mark) ++p;
    if (*p == 0) {
        state->position = IndexOf(state, p);
        state->error = 5;
        return false;
    }
    state->position = IndexOf(state, p + 1);
    *length = static_cast<std::size_t>(p + 1 - start);
    if (SkipXmlWhitespace(state) != 0) --state->position;
    return true;
}

const XmlVerbatimSection* MatchVerbatimOpening(XmlParseState* state, const char16_t* start) {
    for (const XmlVerbatimSection* row = state->verbatimTable; row->open != nullptr; ++row) {
        if (const char16_t* after = MatchXmlPrefix(start, row->open, XmlCase::IgnoreAscii)) {
            state->position = IndexOf(state, after);
            return row;
        }
    }
    return nullptr;
}
}  // namespace

void InitXmlParseState(XmlParseState* state, const char16_t* text) {
    *state = XmlParseState{text, 0, 0, nullptr, 0, 1, XmlVerbatimSections};
}

char16_t SkipXmlWhitespace(XmlParseState* state) {
    const char16_t* p = state->text + state->position;
    while (IsXmlWhitespace(*p)) ++p;
    if (*p == 0) {
        state->position = IndexOf(state, p);
        return 0;
    }
    state->position = IndexOf(state, p + 1);
    return *p;
}

const char16_t* NextXmlToken(XmlParseState* state, std::size_t* length, XmlTokenKind* kind,
                             const XmlVerbatimSection** verbatim) {
    const char16_t first = SkipXmlWhitespace(state);
    if (first == 0) {
        *kind = XmlTokenEnd;
        *length = 0;
        return nullptr;
    }
    const char16_t* start = state->text + state->position - 1;
    if (const XmlVerbatimSection* row = MatchVerbatimOpening(state, start)) {
        *kind = XmlTokenVerbatim;
        *verbatim = row;
        return start;
    }
    const char16_t next = start[1];
    switch (first) {
        case u'"':
        case u'\'':
            if (!ReadQuoted(state, start, length)) {
                *kind = XmlTokenEnd;
                *length = 0;
                return nullptr;
            }
            *kind = XmlTokenQuoted;
            return start;
        case u'=':
            *kind = XmlTokenEquals;
            *length = 1;
            return start;
        case u'>':
            *kind = XmlTokenTagClose;
            *length = 1;
            return start;
        case u'<':
            if (next == u'/' || next == u'?') {
                ++state->position;
                *kind = next == u'/' ? XmlTokenEndTagOpen : XmlTokenPiOpen;
                *length = 2;
            } else {
                *kind = XmlTokenTagOpen;
                *length = 1;
            }
            return start;
        case u'/':
            if (next == u'>') {
                ++state->position;
                *kind = XmlTokenEmptyTagClose;
                *length = 2;
                return start;
            }
            break;
        default:
            break;
    }
    *kind = XmlTokenWord;
    *length = ReadWord(state, start);
    return start;
}
