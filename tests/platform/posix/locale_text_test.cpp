// The ANSI conversion follows the LC_CTYPE locale of the calling thread, as set by uselocale.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/codepage.h"
#include "tests/platform/posix/byte_text_cases.h"
#include "tests/platform/posix/thread_locale.h"

namespace {

using testing_support::ScopedThreadLocale;

std::u16string DecodeAnsi(const std::string& bytes) {
    return testing_support::ConvertGuarded(platform::CodePage::ThreadAnsi, bytes);
}

struct Decoding {
    const char* name;
    std::string bytes;
    std::u16string text;
};

// Named in failure messages instead of dumped byte by byte.
void PrintTo(const Decoding& c, std::ostream* out) { *out << c.name; }


class Utf8LocaleTest : public ::testing::TestWithParam<Decoding> {};

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8LocaleTest,
    ::testing::Values(
        Decoding{"Characters", "<r v=\"\xE7\x89\x88\xE6\x9C\xAC\"/>\xC3\xA9", u"<r v=\"\u7248\u672C\"/>\u00E9"},
        Decoding{"SupplementaryBecomesAPair", "x\xF0\x9F\x98\x80y", u"x\U0001F600y"},
        // A byte that begins no character is replaced alone, and decoding resumes right after it.
        Decoding{"InvalidByteIsReplacedAlone", "abcdefghij\xFF" "klmnopqrstu", u"abcdefghij\uFFFDklmnopqrstu"},
        Decoding{"BrokenSequenceResumesAtTheNextByte", "\xE4" "ab", u"\uFFFDab"},
        // A character cut off by the end leaves one replacement per byte.
        Decoding{"IncompleteAtTheEndOnePerByte", "ok\xE7\x89", u"ok\uFFFD\uFFFD"}),
    [](const ::testing::TestParamInfo<Decoding>& test) { return std::string(test.param.name); });

TEST_P(Utf8LocaleTest, Decodes) {
    ScopedThreadLocale locale("C.UTF-8");
    EXPECT_EQ(DecodeAnsi(GetParam().bytes), GetParam().text);
}

TEST(ThreadLocaleTest, TheSameBytesReadDifferentlyInTheCLocale) {
    const std::string bytes = "\xC3\xA9";
    {
        ScopedThreadLocale locale("C.UTF-8");
        EXPECT_EQ(DecodeAnsi(bytes), u"\u00E9");
    }
    ScopedThreadLocale locale("C");
    const std::u16string inC = DecodeAnsi(bytes);
    // The C locale has no multibyte characters: each byte stands alone, whatever it maps to.
    EXPECT_EQ(inC.size(), 2u);
}

TEST(ThreadLocaleTest, ThroughTheNulTheTerminatorIsCounted) {
    ScopedThreadLocale locale("C.UTF-8");
    char16_t units[8];
    EXPECT_EQ(platform::MultiByteToUtf16(platform::CodePage::ThreadAnsi, "\xE4\xB8\xAD!", -1, nullptr, 0), 3);
    ASSERT_EQ(platform::MultiByteToUtf16(platform::CodePage::ThreadAnsi, "\xE4\xB8\xAD!", -1, units, 8), 3);
    EXPECT_EQ(std::u16string(units, 3), std::u16string(u"\u4E2D!\0", 3));
}

}  // namespace
