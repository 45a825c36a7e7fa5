// The cursor of one parse and the tokenizer that moves it: whitespace skipping and the next token.
#pragma once

#include <cstddef>
#include <cstdint>

#include "xmlparser/xml_parse_tables.h"

enum XmlTokenKind : int32_t {
    XmlTokenWord = 0,           // a run of ordinary characters
    XmlTokenQuoted = 1,         // "..." or '...', both marks included
    XmlTokenTagOpen = 2,        // "<" not followed by "/" or "?"
    XmlTokenEndTagOpen = 3,     // "</"
    XmlTokenTagClose = 4,       // ">"
    XmlTokenEquals = 5,         // "="
    XmlTokenPiOpen = 6,         // "<?"
    XmlTokenEmptyTagClose = 7,  // "/>"
    XmlTokenVerbatim = 8,       // the opening string of a row of XmlVerbatimSections
    XmlTokenEnd = 9,            // the end of the text, or a quoted string that runs into it
};

// One token: where it starts in the text, how long it is (0 for XmlTokenVerbatim and XmlTokenEnd), its kind,
// and for XmlTokenVerbatim the row of XmlVerbatimSections whose opening it is.
struct XmlToken {
    const char16_t* start;  // null for XmlTokenEnd
    std::size_t length;
    XmlTokenKind kind;
    const XmlVerbatimSection* verbatim;
};

struct XmlParseState {
    const char16_t* text;             // not owned; changed only when a streamed parse moves its window
    const char16_t* cursor;           // the next unit to read; only moves forward
    int32_t error;                    // code recorded so far; 0 while there is none
    const char16_t* pendingEndName;   // into `text`: an end-tag name still looking for its element
    std::size_t pendingEndLength;     // not 0 exactly while an end tag is pending
    int32_t topLevel;                 // 1 until the root's content begins
    const XmlVerbatimSection* verbatimTable;
    // Bit (u & 63) is set for the second unit u of every opening string of the table, taken in both ASCII
    // cases; an opening whose second unit has no bit here cannot start at this "<". Spares most start and
    // end tags the walk through the table.
    uint64_t verbatimSecondUnits;
};

// A fresh cursor at the start of `text`.
void InitXmlParseState(XmlParseState* state, const char16_t* text);

// Consumes whitespace and then the first other character, and returns that character; at the NUL it
// consumes nothing and returns 0.
char16_t SkipXmlWhitespace(XmlParseState* state);

// Consumes what reading tokens one by one would consume while they are words, "=" and whitespace, and
// stops where a token of any other kind starts: a quoted string, "<", ">", "/>" or the end. What a text run
// needs, whose tokens are not looked at one by one. Must be called where a token may start: just after a
// token, or at the start of the text.
void SkipXmlTextRunTokens(XmlParseState* state);

// Reads the next token. A quoted string without its closing mark records XmlErrorUnmatchedQuote and reads as
// XmlTokenEnd.
XmlToken NextXmlToken(XmlParseState* state);

// How far the parse has read: the number of units before the cursor.
inline std::size_t XmlParsePosition(const XmlParseState& state) {
    return static_cast<std::size_t>(state.cursor - state.text);
}
