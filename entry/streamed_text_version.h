// The version of a text package read in windows: the body arrives in pieces, is converted to UTF-16 a
// window at a time with the conversion a load uses, and runs through the parser's build loop into a tree
// that keeps only the open elements' names and the first top-level element's Version. Memory is bounded by
// the window, which grows only while one token does not fit, and by the names of the open elements.
#pragma once

#include <cstddef>
#include <string>

#include "xmldoc/text_body.h"

// The body's bytes, in order.
class TextBodySource {
public:
    virtual ~TextBodySource() = default;
    // Up to `capacity` bytes (at least 1) into `out`, `*delivered` of them; 0 once the body has ended. False
    // when the bytes cannot be had as the package holds them (a failed or short read).
    virtual bool Read(unsigned char* out, std::size_t capacity, std::size_t* delivered) = 0;
};

// The sizes a reading starts with; tests make them small to place window boundaries anywhere.
struct TextWindowSizes {
    std::size_t windowUnits = 65536;  // units of UTF-16 the window holds before it grows
    std::size_t pieceBytes = 65536;   // bytes asked of the source at a time (8-bit forms)
};

struct StreamedTextVersion {
    bool parsed = false;   // the whole text was read and parsed without error
    bool found = false;    // the first top-level element has a Version attribute
    std::u16string value;  // its decoded value
};

// Reads the text up to its first zero unit (or the end of the body) and parses it as a load would. Raises
// std::bad_alloc when memory runs out.
StreamedTextVersion ReadStreamedTextVersion(TextBodySource& body, KelXmlDoc::TextBodyForm form,
                                            const TextWindowSizes& sizes = TextWindowSizes{});
