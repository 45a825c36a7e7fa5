// Bytes of small package files for the end-to-end tests of resver.
#include "tests/tools/package_bytes.h"

#include <cstdint>

#include "tests/support/temp_files.h"

namespace {

void AppendInt32(std::string& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A 4-byte header (two ignored bytes, then the byte length) and the UTF-16LE units with their terminator.
void AppendString(std::string& bytes, const std::u16string& text) {
    const std::string data = testing_support::Utf16LeBytes(text + u'\0');
    AppendInt32(bytes, static_cast<uint32_t>(data.size()) << 16);
    bytes += data;
}

}  // namespace

std::string BinaryPackage(const std::u16string& rootName,
                          const std::vector<std::pair<std::u16string, std::u16string>>& attributes) {
    std::string bytes;
    AppendString(bytes, u"<XMD");
    AppendString(bytes, rootName);
    AppendString(bytes, u"");
    AppendInt32(bytes, static_cast<uint32_t>(attributes.size()));
    for (const auto& [name, value] : attributes) {
        AppendString(bytes, name);
        AppendString(bytes, value);
    }
    AppendInt32(bytes, 0);
    return bytes;
}
