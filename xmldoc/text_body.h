// How a text package's bytes become its text: the byte-order marks the text reader recognises, tested on
// the first three bytes in this order, and the form of the body behind them. The reader, the package probe
// and resver all take the marks from here.
#pragma once

#include <cstddef>

namespace KelXmlDoc {

enum class TextBodyForm {
    Utf16Le,     // the bytes are the units; an odd last byte is a unit with a zero high byte
    Utf8,        // converted as UTF-8
    ThreadAnsi,  // converted in the calling thread's ANSI code page (on POSIX, its LC_CTYPE locale)
};

struct TextBodyStart {
    TextBodyForm form;
    std::size_t markLength;  // the bytes before the body: 2, 3 or 0
};

// By the first three bytes of a file (zeros past its end): FF FE is UTF-16LE and EF BB BF UTF-8, each after
// its mark; anything else is the whole file, in the ANSI code page, or in UTF-8 for a load that reads
// unmarked text as UTF-8 (LoadModeTextUtf8). No other mark is recognised.
TextBodyStart FindTextBodyStart(const unsigned char* firstBytes, bool unmarkedIsUtf8);

}  // namespace KelXmlDoc
