// Decoding of the raw names, values and texts the build loop hands a tree: the four entities of XmlEntities,
// and the quote-mark rule (one leading U+0022 skipped, a final decoded U+0022 removed).
#pragma once

#include <cstddef>

// Decodes the `length` units at `raw` (which need no NUL after them) into `out`, with a NUL: `out` has room
// for `length` + 1 units, as decoding never lengthens a string, and may begin at `raw` or anywhere before it
// (a text can be decoded over itself). Returns the decoded length.
std::size_t DecodeXmlSliceInto(const char16_t* raw, std::size_t length, char16_t* out);
