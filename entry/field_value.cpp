// The base-10 value of one version field, read the same way on every platform: leading blanks, one sign,
// digits of any script, clamped to the 32-bit range.
#include <algorithm>
#include <cstdint>

#include "entry/decimal_digit_table.h"
#include "entry/version_compare.h"

namespace {

// The blanks a field may start with. Our own list rather than the C library's, whose idea of a space
// differs between platforms; U+0085 is deliberately absent.
bool IsLeadingWhiteSpace(char16_t unit) {
    switch (unit) {
        case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D:
        case 0x0020: case 0x00A0: case 0x1680: case 0x2028: case 0x2029:
        case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return unit >= 0x2000 && unit <= 0x200A;
    }
}

// 0 to 9 for a decimal digit of any script, -1 for anything else.
int32_t DecimalDigitValue(char16_t unit) {
    const char16_t* end = kDecimalDigitZeros + kDecimalDigitZeroCount;
    const char16_t* next = std::upper_bound(kDecimalDigitZeros, end, unit);
    if (next == kDecimalDigitZeros) return -1;
    const int32_t offset = unit - next[-1];
    return offset < 10 ? offset : -1;
}

}  // namespace

int32_t FieldValue(const std::u16string& field) {
    std::size_t position = 0;
    while (position < field.size() && IsLeadingWhiteSpace(field[position])) ++position;

    bool negative = false;
    if (position < field.size() && (field[position] == u'+' || field[position] == u'-')) {
        negative = field[position] == u'-';
        ++position;
    }

    // The magnitude stops growing at 2^31, so any number of digits costs one pass and cannot overflow.
    constexpr int64_t kMagnitudeCap = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (; position < field.size(); ++position) {
        const int32_t digit = DecimalDigitValue(field[position]);
        if (digit < 0) break;
        magnitude = std::min(magnitude * 10 + digit, kMagnitudeCap);
    }

    if (negative) return static_cast<int32_t>(-magnitude);
    return static_cast<int32_t>(std::min(magnitude, kMagnitudeCap - 1));
}
