// Helpers of the fuzz targets: input conversion, the scratch package file, and the failing check.
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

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

std::u16string WriteScratchPackage(const uint8_t* data, std::size_t size) {
    static const testing_support::TempDir folder;
    const std::string bytes(data, data + size);
    return testing_support::WidePath(folder.Write("package", bytes));
}

}  // namespace fuzz_support
