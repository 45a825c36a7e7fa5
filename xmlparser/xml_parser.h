// The XML text parser's entry point: one NUL-terminated UTF-16 text in, a parse tree or a located error out.
#pragma once

#include <cstddef>

#include "xmlparser/xml_parse_tree.h"

// Returns the root of a new tree, owned by the caller (release it with ReleaseXmlParseTree), or null after
// filling `result` (which may be null) with the error code, line and column.
XmlParseNode* ParseXmlText(const char16_t* text, XmlParseResult* result);

// Fills `result`'s line and column with the place just after the first `position` units of `text`. Only LF
// starts a line; CR counts as a column. Both saturate at INT32_MAX.
void LocateXmlPosition(const char16_t* text, std::size_t position, XmlParseResult* result);

// The line breaks among the first `counted` units of a text, for a reader that overwrites the units it has
// consumed: it counts them before they go, and locates a later position from there.
struct XmlLineCensus {
    std::size_t counted;
    std::size_t newlines;   // LF units among them
    std::size_t lineStart;  // the index just after the last of them, 0 when there is none
};

// Takes the units from census->counted up to `upTo` into the census (nothing when it has them already).
void CountXmlLines(XmlLineCensus* census, const char16_t* text, std::size_t upTo);

// LocateXmlPosition for a position at or after census.counted, reading only the units from there on.
void LocateXmlPositionFrom(XmlLineCensus census, const char16_t* text, std::size_t position,
                           XmlParseResult* result);
