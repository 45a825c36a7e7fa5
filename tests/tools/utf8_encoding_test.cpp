// UTF-16 to UTF-8 as resver prints names, values and versions.
#include "tools/resver/common/utf8_encoding.h"

#include <gtest/gtest.h>

#include "tests/tools/case_label.h"

namespace {

struct Utf8Case {
    const char* label;
    std::u16string text;
    std::string bytes;
};

class Utf8EncodingTest : public testing::TestWithParam<Utf8Case> {};

// A unit below 0x80 gives one byte, below 0x800 two, any other single unit three, and a high-low
// surrogate pair four; for U+00E9 the bits 00011 and 101001 become 0xC3 and 0xA9.
TEST_P(Utf8EncodingTest, EncodesEachUnitOrPair) { EXPECT_EQ(resver::EncodeUtf8(GetParam().text), GetParam().bytes); }

// The rows sit on each length boundary, and nul_kept passes an explicit length so the zero stays
// in both strings. Each unpaired surrogate becomes the same three bytes and the text around it is
// kept; in two_highs_then_low the first high is replaced and the second pairs with the low.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8EncodingTest,
    testing::Values(Utf8Case{"empty", u"", ""},
                    Utf8Case{"ascii", u"1.2.3", "1.2.3"},
                    Utf8Case{"nul_kept", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
                    Utf8Case{"two_bytes_lowest", u"\u0080", "\xC2\x80"},
                    Utf8Case{"e_acute", u"\u00E9", "\xC3\xA9"},
                    Utf8Case{"two_bytes_highest", u"\u07FF", "\xDF\xBF"},
                    Utf8Case{"three_bytes_lowest", u"\u0800", "\xE0\xA0\x80"},
                    Utf8Case{"cjk", u"\u7248\u672C", "\xE7\x89\x88\xE6\x9C\xAC"},
                    Utf8Case{"last_bmp_unit", u"\uFFFF", "\xEF\xBF\xBF"},
                    Utf8Case{"surrogate_pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
                    Utf8Case{"highest_pair", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
                    Utf8Case{"lone_high", std::u16string(1, char16_t{0xD800}), "\xEF\xBF\xBD"},
                    Utf8Case{"lone_low", std::u16string(1, char16_t{0xDC00}), "\xEF\xBF\xBD"},
                    Utf8Case{"high_then_ascii", std::u16string{char16_t{0xDBFF}, u'x'}, "\xEF\xBF\xBDx"},
                    Utf8Case{"low_before_high", std::u16string{char16_t{0xDC00}, char16_t{0xD800}},
                             "\xEF\xBF\xBD\xEF\xBF\xBD"},
                    Utf8Case{"two_highs_then_low", std::u16string{char16_t{0xD800}, char16_t{0xD83D}, char16_t{0xDE00}},
                             "\xEF\xBF\xBD\xF0\x9F\x98\x80"}),
    CaseLabel());

}  // namespace
