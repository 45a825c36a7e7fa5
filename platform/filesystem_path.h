// A UTF-16 path as a std::filesystem::path, spelled the way the library's own file calls spell it, so that a
// file a tool writes under a name is the file the library opens by the same name.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The units up to the first NUL. False for a path the system cannot name: an empty one, or (on POSIX) one
// with a character the calling thread's locale cannot spell.
bool ToFilesystemPath(const std::u16string& path, std::filesystem::path* result);

}  // namespace platform
