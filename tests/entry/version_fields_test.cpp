// Splitting a version text into its fields: runs of separators delimit no empty field.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "entry/version_compare.h"

namespace {

// One table row: a version text and the fields splitting it on '.' must give, in order; the
// expected count is simply the size of fields.
struct FieldsCase {
    std::u16string text;
    std::vector<std::u16string> fields;
};

void PrintTo(const FieldsCase& row, std::ostream* out) { *out << testing::PrintToString(row.text); }

class VersionFieldsTest : public testing::TestWithParam<FieldsCase> {};

// Each row's count must match, and each index from 1 to that count must return its field; indices
// past the last, zero and negative all give empty text.
TEST_P(VersionFieldsTest, CountsAndCopiesEachField) {
    const FieldsCase& row = GetParam();
    const int32_t count = static_cast<int32_t>(row.fields.size());
    EXPECT_EQ(CountFields(row.text, u'.'), count);
    for (int32_t index = 1; index <= count; ++index) {
        EXPECT_EQ(GetField(row.text, index, u'.'), row.fields[static_cast<std::size_t>(index - 1)]) << index;
    }
    EXPECT_EQ(GetField(row.text, count + 1, u'.'), u"");
    EXPECT_EQ(GetField(row.text, 0, u'.'), u"");
    EXPECT_EQ(GetField(row.text, -1, u'.'), u"");
}

// ".1.2." gives two fields, "1" and "2", since leading, trailing and doubled dots delimit nothing;
// spaces and "-beta" stay inside their field.
const FieldsCase kFieldsCases[] = {
    {u"", {}},
    {u"...", {}},
    {u"7", {u"7"}},
    {u"1.2.3", {u"1", u"2", u"3"}},
    {u"1..2", {u"1", u"2"}},
    {u".1.2.", {u"1", u"2"}},
    {u" 1 .2-beta", {u" 1 ", u"2-beta"}},
};

INSTANTIATE_TEST_SUITE_P(Table, VersionFieldsTest, testing::ValuesIn(kFieldsCases));

// With '-' as separator, "1.2-3" has two fields, so '.' is then ordinary text.
TEST(VersionFieldsSeparatorTest, OnlyTheGivenUnitSeparates) {
    EXPECT_EQ(CountFields(u"1.2-3", u'-'), 2);
    EXPECT_EQ(GetField(u"1.2-3", 1, u'-'), u"1.2");
    EXPECT_EQ(GetField(u"1.2-3", 2, u'-'), u"3");
}

}  // namespace
