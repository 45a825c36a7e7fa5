// Where a parse stopped, as the line and column of XmlParseResult: only LF starts a line, CR counts as a
// column. A tree that decodes its strings over the text it is filled from (and so overwrites units the loop
// has consumed) counts their line breaks first, in a census, and locates an error from there.
#pragma once

#include <cstddef>

#include "xmlparser/xml_parse_tables.h"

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
