// Bytes of small package files for the end-to-end tests of resver.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The UTF-8 byte-order mark, so that a text package reads as UTF-8 whatever the locale.
inline const std::string kUtf8Mark = "\xEF\xBB\xBF";
// The UTF-16LE byte-order mark.
inline const std::string kUtf16Mark = "\xFF\xFE";

// A binary "<XMD" package whose root has the name and attributes given, no text and no children.
std::string BinaryPackage(const std::u16string& rootName,
                          const std::vector<std::pair<std::u16string, std::u16string>>& attributes);
