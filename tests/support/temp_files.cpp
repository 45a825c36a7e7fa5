// Scratch folders and files for tests, through std::filesystem so they work the same under wine.
#include "tests/support/temp_files.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>

namespace testing_support {

namespace {
// Shared by every TempDir in the process; it is atomic so that folders made at the same time on
// different threads get different suffixes.
std::atomic<unsigned> g_counter{0};
}

TempDir::TempDir() {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the path already exists, so a clash moves on to the next
    // counter value; after 100 clashes the constructor throws.
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = base / ("osk-test-" + std::to_string(stamp) + "-" + std::to_string(g_counter++));
        if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing; a folder that cannot be removed
    // is left behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(const std::string& name, const std::string& bytes) const {
    const auto file = path_ / name;
    // trunc replaces an existing file of the same name.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}

std::filesystem::path TempDir::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    return Write(name, std::string(bytes.begin(), bytes.end()));
}

std::u16string WidePath(const std::filesystem::path& path) { return path.u16string(); }

std::string NarrowPath(const std::filesystem::path& path) { return path.string(); }

// Low byte first, two bytes per unit: u'A' (0x0041) gives 0x41 0x00.
std::string Utf16LeBytes(const std::u16string& text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::string Utf8Bytes(const std::u16string& text) {
    std::string bytes;
    const auto put = [&bytes](unsigned value) { bytes.push_back(static_cast<char>(value)); };
    for (std::size_t index = 0; index < text.size(); ++index) {
        char32_t code = text[index];
        // A high surrogate followed by a low one becomes one code point: 0xD83D 0xDE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate is encoded as it stands, in
        // three bytes.
        if (code >= 0xD800 && code < 0xDC00 && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
            text[index + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++index] - 0xDC00);
        }
        // One to four bytes, chosen by range; U+00E9 gives 0xC0 | 0x03 and 0x80 | 0x29, that is
        // 0xC3 0xA9.
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | code >> 6);
            put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | code >> 12);
            put(0x80 | (code >> 6 & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | code >> 18);
            put(0x80 | (code >> 12 & 0x3F));
            put(0x80 | (code >> 6 & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

}  // namespace testing_support
