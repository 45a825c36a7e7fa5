// The base-10 value of a field: blanks, one sign, digits of any script, clamped to 32 bits.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "entry/version_compare.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct ValueCase {
    std::u16string field;
    int32_t expected;
};

void PrintTo(const ValueCase& row, std::ostream* out) { *out << testing::PrintToString(row.field); }

class FieldValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(FieldValueTest, ReadsTheLeadingNumber) {
    const ValueCase& row = GetParam();
    EXPECT_EQ(FieldValue(row.field), row.expected);
}

const ValueCase kValueCases[] = {
    // No digit after the blanks and the sign.
    {u"", 0},
    {u"+", 0},
    {u"-", 0},
    {u"x1", 0},
    {u"--1", 0},
    {u"+-1", 0},
    {u"- 1", 0},
    // Plain numbers and what ends them.
    {u"42", 42},
    {u"+42", 42},
    {u"-42", -42},
    {u"-0", 0},
    {u"007", 7},
    {u"0000000000000000000000000000012", 12},
    {u"2-beta", 2},
    {u"3rc1", 3},
    {u"1 2", 1},
    // Leading blanks, ASCII and beyond; U+0085 and U+200B are not blanks.
    {u" \t\n\v\f\r7", 7},
    {u"\u00A0-7", -7},
    {u"\u1680\u2000\u2005\u200A\u2028\u2029\u202F\u205F\u30007", 7},
    {u"\u00857", 0},
    {u"\u200B7", 0},
    {u"7 ", 7},
    // Clamping.
    {u"2147483647", kMax},
    {u"2147483648", kMax},
    {u"99999999999999999999999", kMax},
    {u"-2147483648", kMin},
    {u"-2147483649", kMin},
    {u"-99999999999999999999999", kMin},
    // Decimal digits of other scripts, and look-alikes that are not decimal digits.
    {u"\uFF11\uFF12", 12},
    {u"\uFF19", 9},
    {u"\uFF1A", 0},
    {u"\u0663\u0662", 32},
    {u"\u065F", 0},
    {u"\u0969", 3},
    {u"1\uFF12\u0663", 123},
    {u"\u00B2", 0},
    {u"\u19DA", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, FieldValueTest, testing::ValuesIn(kValueCases));

TEST(FieldValueLongTest, AnyNumberOfDigitsClamps) {
    EXPECT_EQ(FieldValue(std::u16string(100000, u'9')), kMax);
    EXPECT_EQ(FieldValue(u"-" + std::u16string(100000, u'9')), kMin);
}

}  // namespace
