// Fuzz target: two version texts (UTF-8, split at the first NUL byte) through the field functions and the
// comparison. Fields must rebuild the text, and the comparison must agree with the rules applied literally.
#include <algorithm>
#include <string>

#include "entry/version_compare.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

using fuzz_support::Check;

namespace {

constexpr char16_t kDot = u'.';

// Fields 1 to CountFields are non-empty runs without a separator that, joined, give the text without its
// separators; there is no field after the last, nor before the first.
void CheckFields(const std::u16string& text) {
    const int32_t count = CountFields(text, kDot);
    std::u16string joined;
    for (int32_t index = 1; index <= count; ++index) {
        const std::u16string field = GetField(text, index, kDot);
        Check(!field.empty() && field.find(kDot) == std::u16string::npos, "a field is a non-empty run");
        joined += field;
        // Blanks in front and anything after the number change nothing.
        Check(FieldValue(u" " + field) == FieldValue(field), "leading blanks are skipped");
        Check(FieldValue(field + kDot) == FieldValue(field), "the first non-digit ends the number");
    }
    Check(GetField(text, count + 1, kDot).empty() && GetField(text, 0, kDot).empty(), "no field outside 1..n");
    std::u16string separatorsRemoved = text;
    separatorsRemoved.erase(std::remove(separatorsRemoved.begin(), separatorsRemoved.end(), kDot),
                            separatorsRemoved.end());
    Check(joined == separatorsRemoved, "the fields are the text between the separators");
}

// The comparison exactly as its rules read, field by field through GetField.
int32_t CompareByTheRules(const std::u16string& v, const std::u16string& w) {
    const int32_t nV = CountFields(v, kDot);
    const int32_t nW = CountFields(w, kDot);
    for (int32_t index = 1; index <= nV; ++index) {
        if (index > nW) return 1;
        const std::u16string fV = GetField(v, index, kDot);
        const std::u16string fW = GetField(w, index, kDot);
        if (fV != fW) return FieldValue(fV) < FieldValue(fW) ? -1 : 1;
    }
    return nW > nV ? -1 : 0;
}

}  // namespace

int FuzzVersionCompare(const uint8_t* data, std::size_t size) {
    const uint8_t* end = data + size;
    const uint8_t* split = std::find(data, end, uint8_t{0});
    // Without a NUL byte the package's version is the empty text.
    const uint8_t* second = split == end ? end : split + 1;
    const std::u16string v = fuzz_support::Utf8Text(data, static_cast<std::size_t>(split - data));
    const std::u16string w = fuzz_support::Utf8Text(second, static_cast<std::size_t>(end - second));
    CheckFields(v);
    CheckFields(w);

    const int32_t vw = CompareVersionTexts(v, w);
    const int32_t wv = CompareVersionTexts(w, v);
    Check(vw >= -1 && vw <= 1, "the answer is -1, 0 or 1");
    Check(vw == CompareByTheRules(v, w), "the comparison follows its rules");
    Check(CompareVersionTexts(v, v) == 0, "a version equals itself");
    // Ties in value answer 1 both ways, so only "before" has a guaranteed mirror.
    Check(vw != -1 || wv == 1, "what orders before a version has that version order after it");
    Check((vw == 0) == (wv == 0), "equality is mutual");
    return 0;
}
