// Where the root element of a text package stands in its text, found by the library's own build loop: the
// element the text reader makes the root, whether it is a processing instruction (an XML declaration), and
// where the attribute that GetAttribute("Version") would find is written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/resver/inspect/text_layout.h"

namespace resver {

struct RootStartTag {
    bool found = false;  // the text has a top-level element
    bool isPi = false;   // it was opened with "<?"
    std::u16string name;  // decoded
    // The first attribute whose decoded name equals "Version" ignoring ASCII case. Positions are unit
    // indexes in the text.
    bool hasVersion = false;
    std::size_t versionNameEnd = 0;  // just after its name as written
    bool versionHasValue = false;    // false for a name written without "=" and a value
    std::size_t valueStart = 0;      // the value as written, quote marks included
    std::size_t valueLength = 0;
};

// Reads the NUL-terminated `text` as the text reader does, up to the end of the root's start tag. `complete`
// (may be null) is set to whether the text went on past that start tag: when it did not, a longer text of
// which this is the beginning may have more of the start tag.
RootStartTag LocateRootStartTag(const char16_t* text, bool* complete);

// The same for a whole package file of that layout; positions are then offsets in units of the layout
// after the mark (bytes for the one-byte encodings, UTF-16 units for UTF-16LE). Only the beginning of a
// long file is looked at when the root's start tag ends there.
RootStartTag LocateRootStartTagInFile(std::string_view file, const TextLayout& layout);

}  // namespace resver
