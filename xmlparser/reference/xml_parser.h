// The XML text parser's entry point: one NUL-terminated UTF-16 text in, a parse tree or a located error out.
#pragma once

#include <cstddef>

#include "xmlparser/reference/xml_parse_tree.h"

// Returns the root of a new tree, owned by the caller (release it with ReleaseXmlParseTree), or null after
// filling `result` (which may be null) with the error code, line and column.
XmlParseNode* ParseXmlText(const char16_t* text, XmlParseResult* result);
