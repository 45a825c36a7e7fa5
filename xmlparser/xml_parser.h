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
