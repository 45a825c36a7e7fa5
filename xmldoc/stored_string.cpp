// Strings of the binary element stream as text: the UTF-16LE units of the stored bytes up to the first zero.
#include "xmldoc/stored_string.h"

#include <cstring>

#include "platform/text/unit_scan.h"

namespace KelXmlDoc {

namespace {

// Whether char16_t units lie in memory least significant byte first, as the file stores them; a host the
// compiler does not describe takes the byte-by-byte path, which is right everywhere.
constexpr bool HostIsLittleEndian() {
#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__)
    return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
#else
    return false;
#endif
}

}  // namespace

// On a little-endian host the stored bytes are the units as they are: copied whole, then cut at the first
// zero unit.
uint32_t CopyStoredUnits(char16_t* out, const unsigned char* bytes, uint32_t units) {
    if constexpr (HostIsLittleEndian()) {
        if (units > 0) std::memcpy(out, bytes, std::size_t{units} * 2);
        return static_cast<uint32_t>(platform::FindUnit(out, out + units, u'\0') - out);
    }
    uint32_t index = 0;
    for (; index < units; ++index) {
        const auto unit = static_cast<char16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
        if (unit == 0) break;
        out[index] = unit;
    }
    return index;
}

std::u16string StoredStringText(const void* bytes, uint32_t length) {
    if (bytes == nullptr) return std::u16string();
    const uint32_t units = length / 2;
    std::u16string text(units, u'\0');
    text.resize(CopyStoredUnits(&text[0], static_cast<const unsigned char*>(bytes), units));
    return text;
}

}  // namespace KelXmlDoc
