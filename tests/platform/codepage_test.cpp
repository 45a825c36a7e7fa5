// Byte text to UTF-16 with the count-then-convert calls every caller makes, the same on every backend.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/codepage.h"

namespace {

using platform::CodePage;

// Counts, then converts into exactly that many units, as the readers do.
std::u16string Convert(CodePage codePage, const std::string& bytes, int sourceLength) {
    // Counting call: a null destination with capacity zero returns the units needed, and with a
    // source length of -1 that count includes the terminating NUL.
    const int needed = platform::MultiByteToUtf16(codePage, bytes.c_str(), sourceLength, nullptr, 0);
    EXPECT_GT(needed, 0);
    if (needed <= 0) return std::u16string();
    // Filled with u'\x1234' rather than zeros, so a unit the second call leaves unwritten shows up
    // as a mismatch instead of passing as a NUL.
    std::u16string units(static_cast<std::size_t>(needed), u'\x1234');
    EXPECT_EQ(platform::MultiByteToUtf16(codePage, bytes.c_str(), sourceLength, &units[0], needed), needed);
    return units;
}

// One text in one code page: the source bytes and the UTF-16 they must become, with `name`
// labelling the instance and its failures.
struct RoundTrip {
    const char* name;
    CodePage codePage;
    std::string bytes;
    std::u16string text;
};

// Named in failure messages instead of dumped byte by byte.
void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }


class RoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

// In "a\xFF" "b" the literal is split so that the hex escape ends at FF instead of taking b as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, RoundTripTest,
    ::testing::Values(RoundTrip{"AsciiAnsi", CodePage::ThreadAnsi, "<Package Version=\"2.1.13\"/>",
                                u"<Package Version=\"2.1.13\"/>"},
                      RoundTrip{"AsciiUtf8", CodePage::Utf8, "C:\\packages\\res.xml", u"C:\\packages\\res.xml"},
                      RoundTrip{"Utf8WithSupplementary", CodePage::Utf8,
                                "\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80 \xE7\x89\x88\xE6\x9C\xAC",
                                u"\u00E9 \u4E2D \U0001F600 \u7248\u672C"},
                      // The mark is text like any other; the callers are the ones who skip it.
                      RoundTrip{"Utf8KeepsTheMark", CodePage::Utf8, "\xEF\xBB\xBF<a/>", u"\uFEFF<a/>"},
                      RoundTrip{"Utf8ReplacesWhatIsNoCharacter", CodePage::Utf8, "a\xFF" "b", u"a\uFFFDb"}),
    [](const ::testing::TestParamInfo<RoundTrip>& test) { return std::string(test.param.name); });

TEST_P(RoundTripTest, ThroughTheTerminatingNul) {
    const RoundTrip& c = GetParam();
    // A length of -1 converts up to and including the NUL, so the expected text gets exactly one
    // trailing u'\0'.
    EXPECT_EQ(Convert(c.codePage, c.bytes, -1), c.text + u'\0');
}

TEST_P(RoundTripTest, OfAnExplicitLength) {
    const RoundTrip& c = GetParam();
    // With the byte count as length no terminator is read or produced, so the result equals the
    // text alone.
    EXPECT_EQ(Convert(c.codePage, c.bytes, static_cast<int>(c.bytes.size())), c.text);
}

TEST(CodePageTest, AZeroByteInsideTheLengthIsConverted) {
    const std::string bytes("a\0b", 3);
    // Inside an explicit length a zero byte is an ordinary character, not an end: three bytes give
    // three units.
    EXPECT_EQ(Convert(CodePage::Utf8, bytes, 3), std::u16string(u"a\0b", 3));
}

TEST(CodePageTest, ADestinationTooSmallFails) {
    char16_t units[4];
    // Six letters need 7 units with the NUL and 6 without; a capacity of 4 fails with 0 in both
    // cases, not a partial count.
    EXPECT_EQ(platform::MultiByteToUtf16(CodePage::Utf8, "abcdef", -1, units, 4), 0);
    EXPECT_EQ(platform::MultiByteToUtf16(CodePage::ThreadAnsi, "abcdef", 6, units, 4), 0);
}

TEST(CodePageTest, AnEmptySourceFails) {
    char16_t units[8];
    // A length of zero is a failure, whether counting or converting.
    EXPECT_EQ(platform::MultiByteToUtf16(CodePage::Utf8, "abc", 0, units, 8), 0);
    EXPECT_EQ(platform::MultiByteToUtf16(CodePage::ThreadAnsi, "abc", 0, nullptr, 0), 0);
}

}  // namespace
