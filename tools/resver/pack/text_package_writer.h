// Writes an element tree as a text package that the library's text reader loads back to the same tree, for
// resver unpack. The reader's grammar is lenient and has no escapes beyond four entities, so the writer
// chooses forms it reads back exactly, and refuses what it cannot carry.
#pragma once

#include <ostream>

#include "tools/resver/command_line.h"
#include "xmldoc/element.h"

namespace resver {

// The byte-order mark of the encoding, then one element per line, children indented by a tab each:
//   <Name attribute="value">  children  text  </Name>
// Values are quoted with '"' and escaped; a text that would lose leading or trailing white space or
// holds an apostrophe is written as a quoted string, whose marks the reader drops. Throws
// std::runtime_error naming the string and its element's path for a name the grammar cannot read back (white
// space, '=', a leading apostrophe, '/' or '?', the start of a comment, CDATA section or DOCTYPE; for an
// element with content, '<', '>' or a leading '"', which its end tag cannot spell) and, in UTF-8, a lone
// surrogate. Written without recursion.
void WriteTextPackage(const KelXmlDoc::CElement& root, TextOutputEncoding encoding, std::ostream& out);

}  // namespace resver
