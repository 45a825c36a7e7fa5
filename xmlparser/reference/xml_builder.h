// The tree builder: reads elements, attributes, text runs and verbatim sections into a parse tree.
#pragma once

#include <cstddef>

#include "xmlparser/reference/xml_parse_tree.h"
#include "xmlparser/xml_tokenizer.h"

// Reads the rest of one element (just after its name), or the whole top level for the root. True when the
// element was closed (by its end tag, by "/>", or implicitly by an end tag for an enclosing element);
// false when the parse must stop, because an error was recorded or the text ended. When the heap runs out
// the error recorded is XmlParseOutOfMemory.
// Elements nested inside are read by the same call, so stack use does not grow with nesting depth.
bool ParseXmlContent(XmlParseState* state, XmlParseNode* node);

// Reads one verbatim section whose opening string has just been consumed and appends its item. False after
// recording error 6 when the closing string is missing, or XmlParseOutOfMemory.
bool AddXmlVerbatim(XmlParseNode* node, XmlParseState* state, const XmlVerbatimSection* verbatim);

// A new string holding exactly the `n` units from `start` (0 gives the empty string), a block of its own
// released with std::free; null when the heap is exhausted. The raw strings that the add operations take
// are made with it; the builder itself decodes its slices of the text in place.
char16_t* CopyXmlChars(const char16_t* start, std::size_t n);
