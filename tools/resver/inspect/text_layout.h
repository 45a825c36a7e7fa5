// How the library reads the bytes of a text package: which byte-order mark it recognises, in which
// encoding it takes the rest, and where the text it parses stops. resver uses this to explain a package
// and to find the bytes of a value in it; the library's text reader is what actually loads it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "xmldoc/text_body.h"

namespace resver {

// How the library reads the body: UTF-16LE behind FF FE, UTF-8 behind EF BB BF, else the calling thread's
// ANSI code page (the locale on POSIX).
using KelXmlDoc::TextBodyForm;

struct TextLayout {
    TextBodyForm encoding;
    std::size_t markLength;  // bytes before the text: 2, 3 or 0
    // A byte-order mark the library does not recognise, described for a person ("FE FF, the byte-order
    // mark of UTF-16BE"); null when there is none.
    const char* unsupportedMark;
};

// The layout of a file that begins with these bytes (the first four are enough).
TextLayout ReadTextLayout(std::string_view fileStart);

// Where the text the library parses ends early: the file offset of the first zero byte (a zero code unit
// for UTF-16LE) when other data follows it; nothing when the text runs to the end of the file, trailing zero
// padding aside.
std::optional<std::size_t> TextEndingZero(std::string_view file, const TextLayout& layout);

// The text as units the library's tokenizer can walk, NUL-terminated, from the first at most `bodyBytes`
// bytes after the mark. UTF-16LE gives its units; the one-byte encodings give one unit per byte, so that
// positions in it are byte offsets in the body: the markup the tokenizer looks at is ASCII, which these
// encodings keep in single bytes of the same value, and a byte above 0x7F never stands for markup.
std::u16string TokenizerUnits(std::string_view file, const TextLayout& layout, std::size_t bodyBytes);

}  // namespace resver
