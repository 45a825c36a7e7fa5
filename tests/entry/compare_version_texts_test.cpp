// How two dotted versions order: field by field, by value only where the texts differ.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "entry/version_compare.h"

namespace {

struct OrderCase {
    std::u16string version;
    std::u16string packageVersion;
    int32_t expected;
};

void PrintTo(const OrderCase& row, std::ostream* out) {
    *out << testing::PrintToString(row.version) << " against " << testing::PrintToString(row.packageVersion);
}

class CompareVersionTextsTest : public testing::TestWithParam<OrderCase> {};

TEST_P(CompareVersionTextsTest, OrdersAsTheHostExpects) {
    const OrderCase& row = GetParam();
    EXPECT_EQ(CompareVersionTexts(row.version, row.packageVersion), row.expected);
}

const OrderCase kOrderCases[] = {
    {u"1.2.3", u"1.2.3", 0},
    {u"1.2.3", u"1.2.4", -1},
    {u"1.2.3", u"1.2.2", 1},
    // By value, not as text.
    {u"1.10", u"1.9", 1},
    {u"1.9", u"1.10", -1},
    // A trailing zero field still counts.
    {u"1.2", u"1.2.0", -1},
    {u"1.2.0", u"1.2", 1},
    // Texts that differ with equal values give 1 whichever side holds which.
    {u"1.01", u"1.1", 1},
    {u"1.1", u"1.01", 1},
    {u"1.a", u"1.b", 1},
    {u"1.b", u"1.a", 1},
    {u"1.A", u"1.a", 1},
    {u" 2", u"2", 1},
    {u"2", u" 2", 1},
    {u"1.2147483648", u"1.2147483647", 1},
    {u"1.2147483647", u"1.2147483648", 1},
    // Only the first differing field decides.
    {u"1.3.0", u"1.2.9", 1},
    {u"1.2.x", u"1.3.0", -1},
    // Signs.
    {u"-1", u"0", -1},
    {u"0", u"-1", 1},
    {u"-2147483649", u"-2147483647", -1},
    // Separators only separate.
    {u"1..2", u"1.2", 0},
    {u".1.2.", u"1.2", 0},
    {u"1..2", u".1.2.", 0},
    // Texts without fields.
    {u"", u"0.0.0", -1},
    {u"", u"", 0},
    {u"...", u"", 0},
    {u"0.0.0", u"...", 1},
    // Digits of other scripts compare by their value once the texts differ.
    {u"\uFF11.0", u"2.0", -1},
    {u"3rc1", u"3", 1},
    {u"2-beta", u"3", -1},
};

INSTANTIATE_TEST_SUITE_P(Table, CompareVersionTextsTest, testing::ValuesIn(kOrderCases));

}  // namespace
