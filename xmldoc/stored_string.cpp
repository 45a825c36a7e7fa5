// Strings of the binary element stream as text: the UTF-16LE units of the stored bytes up to the first zero.
#include "xmldoc/stored_string.h"

#include <cstring>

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

// The top bit of each 16-bit lane of `word` that is zero, and possibly of lanes above a zero one (a borrow
// runs upwards), never of a lane below the first zero one. A lane is a pair of neighbouring bytes 2k, 2k+1 of
// the 8 copied in, whatever the host's byte order, so the result is 0 exactly when none of four units is 0.
constexpr uint64_t ZeroUnitMask(uint64_t word) {
    return (word - 0x0001000100010001u) & ~word & 0x8000800080008000u;
}

// On a little-endian host lane k holds unit k of the four, so the lowest marked lane is the first zero unit.
constexpr uint32_t FirstMarkedLane(uint64_t mask) {
    return (mask & 0x8000u) != 0 ? 0 : (mask & 0x80000000u) != 0 ? 1 : (mask & 0x800000000000u) != 0 ? 2 : 3;
}

uint64_t LoadWord(const unsigned char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

}  // namespace

// One pass that looks at and copies four units at a time, where on a little-endian host the stored bytes are
// the units as they are.
uint32_t CopyStoredUnits(char16_t* out, const unsigned char* bytes, uint32_t units) {
    uint32_t index = 0;
    if constexpr (HostIsLittleEndian()) {
        for (; units - index >= 4; index += 4) {
            const uint64_t word = LoadWord(bytes + 2 * index);
            const uint64_t mask = ZeroUnitMask(word);
            if (mask != 0) {
                const uint32_t before = FirstMarkedLane(mask);
                std::memcpy(out + index, &word, std::size_t{before} * 2);
                return index + before;
            }
            std::memcpy(out + index, &word, sizeof word);
        }
    }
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
