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

// Sets the size of an existing file without writing the bytes it gains (a hole, where the file system has
// them), so tests can have files of several GiB. Through the system's own calls: in 32-bit MinGW programs
// std::filesystem::resize_file stops at 2 GiB. False when the system refuses.
bool ResizeFile(const std::filesystem::path& path, uint64_t size);

// The path as the library takes it.
std::u16string WidePath(const std::filesystem::path& path);

// The path as the export takes it: bytes of the ANSI code page (plain ASCII paths in these tests).
std::string NarrowPath(const std::filesystem::path& path);

// UTF-16LE bytes of a text, as a package file holds them.
std::string Utf16LeBytes(const std::u16string& text);

// UTF-8 bytes of a text; a lone surrogate is written as its three-byte form.
std::string Utf8Bytes(const std::u16string& text);

}  // namespace testing_support
