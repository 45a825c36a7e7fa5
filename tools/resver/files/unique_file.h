// A new file under a name no other file has: a base name with a random suffix, created exclusively.
#pragma once

#include <filesystem>
#include <string>

#include "tools/resver/files/new_file_stream.h"

namespace resver {

// Creates `base` + ".resver-<16 hex digits>.tmp" through `stream` and returns its path; `shownBase` + the
// same suffix is its name in messages, given in `shownName`. Throws std::runtime_error with the reason when no
// such file can be created. `model` and `privateToUser` as for NewFileStream::Create.
std::filesystem::path CreateUniqueFile(NewFileStream& stream, const std::filesystem::path& base,
                                       const std::string& shownBase, const std::filesystem::path* model,
                                       bool privateToUser, std::string* shownName);

}  // namespace resver
