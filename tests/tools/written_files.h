// What a resver run left on disk, for the end-to-end tests: a file's bytes, the tree the library loads from it,
// and the names in a folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The whole file; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& file);

// The tree as the library loads the file in that mode, as inspect --json shows it.
std::string TreeJson(const std::filesystem::path& file, int32_t mode);

// The names of the folder's entries, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);
