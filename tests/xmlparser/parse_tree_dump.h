// Test helpers: a parse tree written as one compact line, so a whole parse is one row of a table.
//
// Items are separated by spaces. An element is name{items}, with "?" in front when opened by "<?";
// an attribute is @name=value; a text is "text"; a verbatim section is open|content|close. The root
// shows only its items. Tab, CR and LF appear as \t, \r and \n, other units outside ASCII as \u{XXXX}.
#pragma once

#include <string>
#include <string_view>

#include "xmlparser/reference/xml_parse_tree.h"

// The items of `node` (not its own name), as described above.
std::string DumpXmlItems(const XmlParseNode* node);

// One UTF-16 string in the dump's notation, without quotes.
std::string DumpXmlString(const char16_t* text);

// Parses a copy of `text` held in a block of exactly its size (so a read past the NUL is caught by the
// sanitizers) and returns the dump of the tree, or "error C at L:K" with the code, line and column.
std::string ParseAndDump(std::u16string_view text);
