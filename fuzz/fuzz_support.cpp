// Helpers of the fuzz targets: input conversion, the scratch package file, and the failing check.
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/codepage.h"
#include "tests/support/temp_files.h"

namespace fuzz_support {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

std::u16string Utf16Units(const uint8_t* data, std::size_t size) {
    std::u16string units((size + 1) / 2, u'\0');
    for (std::size_t index = 0; index < size; ++index) {
        units[index / 2] = static_cast<char16_t>(units[index / 2] | data[index] << (index % 2 * 8));
    }
    return units;
}

std::u16string Utf8Text(const uint8_t* data, std::size_t size) {
    if (size == 0) return std::u16string();
    const auto* bytes = reinterpret_cast<const char*>(data);
    const int length = static_cast<int>(size);
    const int needed = platform::MultiByteToUtf16(platform::CodePage::Utf8, bytes, length, nullptr, 0);
    Check(needed > 0, "UTF-8 conversion counts its output");
    std::u16string text(static_cast<std::size_t>(needed), u'\0');
    const int written = platform::MultiByteToUtf16(platform::CodePage::Utf8, bytes, length, text.data(), needed);
    Check(written == needed, "UTF-8 conversion writes what it counted");
    return text;
}

const std::u16string& WriteScratchPackage(const uint8_t* data, std::size_t size) {
    static const testing_support::TempDir folder;
    static const std::filesystem::path file = folder.Path() / "package";
    static const std::u16string path = testing_support::WidePath(file);
    // One stream for every input, without a buffer: each input is one write of its bytes, with no buffer or
    // copy of them to allocate first.
    static std::ofstream out = [] {
        std::ofstream unbuffered;
        unbuffered.rdbuf()->pubsetbuf(nullptr, 0);
        return unbuffered;
    }();
    out.open(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    Check(!out.fail(), "the scratch package is written");
    return path;
}

}  // namespace fuzz_support
