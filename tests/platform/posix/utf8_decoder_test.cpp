// The UTF-8 decoder replaces each maximal subpart of an ill-formed sequence with one U+FFFD, as browsers
// do, and reports its failures through errno.
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "platform/codepage.h"
#include "tests/platform/posix/byte_text_cases.h"

namespace {

// Every parameterized case below goes through this helper, so each expected text is the UTF-16
// result of converting the whole byte string at once.
std::u16string DecodeUtf8(const std::string& bytes) {
    return testing_support::ConvertGuarded(platform::CodePage::Utf8, bytes);
}

// The name is used as the test name's suffix by the generator lambda, so it must stay a valid
// gtest name made of letters, digits and underscores. The text holds supplementary characters as
// surrogate pairs, because a u"" literal encodes U+10000 as two units.
struct Decoding {
    const char* name;
    std::string bytes;
    std::u16string text;
};

// Named in failure messages instead of dumped byte by byte.
void PrintTo(const Decoding& c, std::ostream* out) { *out << c.name; }


class MaximalSubpartTest : public ::testing::TestWithParam<Decoding> {};

// Worked cases: C0 and C1 never lead a sequence, so each of the four overlong bytes is its own
// subpart and gives four U+FFFD. E0 needs a second byte in A0..BF, so in E0 80 AF the E0 stands
// alone and the two continuations follow it: three U+FFFD. A truncated E2 82 ended by "a" is one
// subpart, so it gives one U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MaximalSubpartTest,
    ::testing::Values(
        Decoding{"TwoThreeAndFourBytes", "\xC2\x80\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                 u"\u0080\u0800\uFFFF\U00010000\U0010FFFF"},
        Decoding{"OverlongTwoBytes", "\xC0\xAF\xC1\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        Decoding{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        Decoding{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        Decoding{"EncodedSurrogate", "\xED\xA0\x80\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        Decoding{"AboveTheLastCodePoint", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        Decoding{"LeadsThatNeverBeginASequence", "\xF5\x80\xFE\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        Decoding{"LoneContinuations", "\x80\xBF" "a\x80", u"\uFFFD\uFFFDa\uFFFD"},
        Decoding{"TruncatedSequencesAreOneSubpartEach", "\xE2\x82" "a\xF0\x9F\x98" "b\xC3",
                 u"\uFFFDa\uFFFDb\uFFFD"},
        // The example that the Unicode Standard gives for this practice (chapter 3, U+FFFD substitution).
        Decoding{"UnicodeStandardExample", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
                 u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
        Decoding{"LongAsciiRunsAroundAnError", "abcdefghijklmnop\xC3\xA9qrstuvwxyz0123456\xFF" "789",
                 u"abcdefghijklmnop\u00E9qrstuvwxyz0123456\uFFFD789"}),
    [](const ::testing::TestParamInfo<Decoding>& test) { return std::string(test.param.name); });

// The comparison covers the whole output, so an extra or missing replacement fails the case as
// surely as a wrong one.
TEST_P(MaximalSubpartTest, Decodes) {
    EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().text);
}

TEST(Utf8DecoderErrorsTest, ADestinationTooSmallReportsERANGE) {
    char16_t units[2];
    // Cleared first, so an ERANGE left by earlier code cannot make the check below pass.
    errno = 0;
    // One supplementary character needs two units; with the NUL that is three.
    EXPECT_EQ(platform::MultiByteToUtf16(platform::CodePage::Utf8, "\xF0\x9F\x98\x80", -1, units, 2), 0);
    EXPECT_EQ(errno, ERANGE);
}

// The cases are: a source length of zero, a source length below -1, a null source, a null
// destination and a negative capacity. Each must return 0 and set EINVAL.
TEST(Utf8DecoderErrorsTest, BadArgumentsReportEINVAL) {
    char16_t units[4];
    const struct {
        const char* source;
        int sourceLength;
        char16_t* destination;
        int capacity;
    } cases[] = {
        {"abc", 0, units, 4},       {"abc", -2, units, 4},  {nullptr, -1, units, 4},
        {"abc", -1, nullptr, 4},    {"abc", -1, units, -1},
    };
    for (const auto& c : cases) {
        // Reset on every pass, so each case has to set EINVAL itself and cannot inherit it from
        // the case before.
        errno = 0;
        EXPECT_EQ(platform::MultiByteToUtf16(platform::CodePage::Utf8, c.source, c.sourceLength, c.destination,
                                             c.capacity),
                  0);
        EXPECT_EQ(errno, EINVAL) << c.sourceLength << " " << c.capacity;
    }
}

}  // namespace
