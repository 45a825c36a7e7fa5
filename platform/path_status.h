// Whether anything stands at a path, told apart from "the system would not say": for a tool that must
// explain why a package cannot be read, where the library's own existence test only answers yes or no.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class PathPresence {
    Present,  // the directory search finds an entry, as PathExists answers true
    Absent,   // the system says there is no such file or folder
    Unknown,  // the search failed for another reason (a folder that may not be searched, a name too long)
};

// On Unknown, `error` holds the system's code for why (LastErrorCode() form, for SystemMessageText).
PathPresence ExaminePath(const std::u16string& path, uint32_t* error);

}  // namespace platform
