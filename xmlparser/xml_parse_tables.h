// The XML text parser's constant tables, shared by every tree it fills: the numbered errors with their
// messages, the entities that decoding replaces and the verbatim sections the tokenizer copies without
// interpretation; and the result that locates a failed parse.
#pragma once

#include <cstdint>

struct XmlVerbatimSection {
    const char16_t* open;
    const char16_t* close;
};

struct XmlParseResult {
    int32_t code;
    int32_t line;
    int32_t column;
};

// The codes of XmlParseErrors. The parser reports only the missing names, the unmatched quote and end tag,
// and the unexpected token.
enum XmlParseErrorCode : int32_t {
    // Reported when the heap ran out; it has no row in XmlParseErrors, because the text is not at fault: the
    // caller turns it into its own out-of-memory failure.
    XmlParseOutOfMemory = -1,
    XmlErrorNone = 0,
    XmlErrorNoData = 1,
    XmlErrorFirstTokenNotStartTag = 2,
    XmlErrorMissingStartTagName = 3,
    XmlErrorMissingEndTagName = 4,
    XmlErrorUnmatchedQuote = 5,
    XmlErrorUnmatchedEndTag = 6,
    XmlErrorUnexpectedToken = 7,
    XmlErrorInvalidTag = 8,
    XmlErrorNoElements = 9,
};

struct XmlParseErrorRow {
    int32_t code;
    const char16_t* message;
};

struct XmlEntityRow {
    const char16_t* text;
    char16_t character;
};

// Closed by {0, null}.
extern const XmlParseErrorRow XmlParseErrors[];
// Closed by {null, 0}.
extern const XmlEntityRow XmlEntities[];
// Closed by {null, null}.
extern const XmlVerbatimSection XmlVerbatimSections[];

// The message of an error code, or null when the table has no row for it.
const char16_t* FindXmlParseErrorMessage(int32_t code);
