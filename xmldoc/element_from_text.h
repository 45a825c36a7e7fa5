// Reads an XML text straight into an element tree, without a parse tree in between.
#pragma once

#include "xmldoc/element.h"
#include "xmlparser/xml_parse_tables.h"

namespace KelXmlDoc {

// Parses the NUL-terminated `text` (null reads as empty) into `root`, a new, empty element of a document's
// tree: the first top-level element of the text becomes `root`, with everything below it, exactly as
// BuildFromParseNode would copy it out of ParseXmlText's tree; further top-level elements are read and
// checked but not kept. True on success. On a parse error, false with `result` located; `root` then holds
// part of the text and is for dropping. Raises when memory runs out.
bool FillFromXmlText(CElement& root, const char16_t* text, XmlParseResult* result);

// The same, decoding the strings over the units of `text` (not null) that the parse has consumed: the
// text must then stay with the tree (its storage keeps it), and its units are no longer the text's.
bool FillFromConsumableXmlText(CElement& root, char16_t* text, XmlParseResult* result);

}  // namespace KelXmlDoc
