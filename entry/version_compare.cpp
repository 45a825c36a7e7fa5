// Dotted version texts: finding their fields and ordering two versions field by field.
#include "entry/version_compare.h"

#include <cstddef>

namespace {

constexpr char16_t kFieldSeparator = u'.';

struct FieldSpan {
    std::size_t begin;
    std::size_t end;  // one past the last unit
};

// The first field that starts at or after `from`; false when none is left. Runs of separators are skipped,
// so they never delimit an empty field. Each unit is looked at once however the caller walks the fields.
bool NextField(const std::u16string& text, std::size_t from, char16_t separator, FieldSpan* field) {
    std::size_t begin = from;
    while (begin < text.size() && text[begin] == separator) ++begin;
    if (begin == text.size()) return false;
    std::size_t end = begin;
    while (end < text.size() && text[end] != separator) ++end;
    *field = FieldSpan{begin, end};
    return true;
}

std::u16string FieldText(const std::u16string& text, const FieldSpan& field) {
    return text.substr(field.begin, field.end - field.begin);
}

}  // namespace

int32_t CountFields(const std::u16string& text, char16_t separator) {
    int32_t count = 0;
    FieldSpan field{0, 0};
    while (NextField(text, field.end, separator, &field)) ++count;
    return count;
}

std::u16string GetField(const std::u16string& text, int32_t index, char16_t separator) {
    if (index < 1) return std::u16string();
    FieldSpan field{0, 0};
    for (int32_t number = 1; NextField(text, field.end, separator, &field); ++number) {
        if (number == index) return FieldText(text, field);
    }
    return std::u16string();
}

// Both texts are walked once, side by side, so a long version costs linear time.
int32_t CompareVersionTexts(const std::u16string& version, const std::u16string& packageVersion) {
    FieldSpan ours{0, 0};
    FieldSpan theirs{0, 0};
    while (NextField(version, ours.end, kFieldSeparator, &ours)) {
        if (!NextField(packageVersion, theirs.end, kFieldSeparator, &theirs)) return 1;
        const std::u16string fieldV = FieldText(version, ours);
        const std::u16string fieldW = FieldText(packageVersion, theirs);
        if (fieldV == fieldW) continue;
        // Texts that differ but read as the same number (01 and 1, a and b) still order V after W:
        // the host has always been given 1 for them.
        return FieldValue(fieldV) < FieldValue(fieldW) ? -1 : 1;
    }
    return NextField(packageVersion, theirs.end, kFieldSeparator, &theirs) ? -1 : 0;
}
