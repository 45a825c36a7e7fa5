// Scratch files for tests: each TempDir is a fresh folder, removed with everything in it when it goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes the bytes to a file of that name in this folder and returns its full path.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
    std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes) const;

private:
    std::filesystem::path path_;
};

// The path as the library takes it.
std::u16string WidePath(const std::filesystem::path& path);

// The path as the export takes it: bytes of the ANSI code page (plain ASCII paths in these tests).
std::string NarrowPath(const std::filesystem::path& path);

// UTF-16LE bytes of a text, as a package file holds them.
std::string Utf16LeBytes(const std::u16string& text);

// UTF-8 bytes of a text; a lone surrogate is written as its three-byte form.
std::string Utf8Bytes(const std::u16string& text);

}  // namespace testing_support
