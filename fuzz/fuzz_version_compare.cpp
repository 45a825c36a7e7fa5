// Fuzz target: two version texts (UTF-8, split at the first NUL byte) through the field functions and the
// comparison. Fields must be the text's runs between separators, and the comparison must agree with the rules
// applied literally.
#include <algorithm>
#include <string>
#include <vector>

#include "entry/version_compare.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

using fuzz_support::Check;

namespace {

constexpr char16_t kDot = u'.';

// A text's fields as the rules define them, by the plainest means: the runs between separators, empty ones
// dropped.
std::vector<std::u16string> SplitFields(const std::u16string& text) {
    std::vector<std::u16string> fields;
    std::u16string run;
    for (char16_t unit : text) {
        if (unit != kDot) {
            run += unit;
        } else if (!run.empty()) {
            fields.push_back(run);
            run.clear();
        }
    }
    if (!run.empty()) fields.push_back(run);
    return fields;
}

// Each GetField walks the text from its start, so asking for every field of a text of thousands would take
// millions of steps for one input: beyond this many fields, the first and last few and a spread between them
// are asked for, every one of which is checked as below.
constexpr std::size_t kFieldsAllChecked = 64;

bool FieldChecked(std::size_t index, std::size_t count) {
    return count <= kFieldsAllChecked || index <= 8 || index + 8 > count || index % (count / 16) == 0;
}

// CountFields and GetField agree with the split: fields 1 to CountFields are its non-empty runs without a
// separator, and there is no field after the last, nor before the first. Every field's value ignores blanks
// in front and what follows the number.
void CheckFields(const std::u16string& text, const std::vector<std::u16string>& fields) {
    const int32_t count = CountFields(text, kDot);
    Check(count >= 0 && static_cast<std::size_t>(count) == fields.size(),
          "the fields are the text between the separators");
    for (std::size_t index = 1; index <= fields.size(); ++index) {
        const std::u16string& field = fields[index - 1];
        if (FieldChecked(index, fields.size())) {
            Check(GetField(text, static_cast<int32_t>(index), kDot) == field,
                  "the fields are the text between the separators");
        }
        Check(FieldValue(u" " + field) == FieldValue(field), "leading blanks are skipped");
        Check(FieldValue(field + kDot) == FieldValue(field), "the first non-digit ends the number");
    }
    Check(GetField(text, count + 1, kDot).empty() && GetField(text, 0, kDot).empty(), "no field outside 1..n");
}

// The comparison exactly as its rules read, field by field.
int32_t CompareByTheRules(const std::vector<std::u16string>& v, const std::vector<std::u16string>& w) {
    for (std::size_t index = 0; index < v.size(); ++index) {
        if (index >= w.size()) return 1;
        if (v[index] != w[index]) return FieldValue(v[index]) < FieldValue(w[index]) ? -1 : 1;
    }
    return w.size() > v.size() ? -1 : 0;
}

}  // namespace

int FuzzVersionCompare(const uint8_t* data, std::size_t size) {
    const uint8_t* end = data + size;
    const uint8_t* split = std::find(data, end, uint8_t{0});
    // Without a NUL byte the package's version is the empty text.
    const uint8_t* second = split == end ? end : split + 1;
    const std::u16string v = fuzz_support::Utf8Text(data, static_cast<std::size_t>(split - data));
    const std::u16string w = fuzz_support::Utf8Text(second, static_cast<std::size_t>(end - second));
    const std::vector<std::u16string> vFields = SplitFields(v);
    const std::vector<std::u16string> wFields = SplitFields(w);
    CheckFields(v, vFields);
    CheckFields(w, wFields);

    const int32_t vw = CompareVersionTexts(v, w);
    const int32_t wv = CompareVersionTexts(w, v);
    Check(vw >= -1 && vw <= 1, "the answer is -1, 0 or 1");
    Check(vw == CompareByTheRules(vFields, wFields), "the comparison follows its rules");
    Check(CompareVersionTexts(v, v) == 0, "a version equals itself");
    // Ties in value answer 1 both ways, so only "before" has a guaranteed mirror.
    Check(vw != -1 || wv == 1, "what orders before a version has that version order after it");
    Check((vw == 0) == (wv == 0), "equality is mutual");
    return 0;
}
