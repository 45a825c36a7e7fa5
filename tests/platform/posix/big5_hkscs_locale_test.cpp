// BIG5-HKSCS spells four pairs of characters with one two-byte sequence each: glibc's mbrtowc gives the first
// character for the two bytes and the second from its conversion state, taking no byte for it. Neither
// character may be lost, nor a byte after them skipped, whether the pair stands mid-text or at its end.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/codepage.h"
#include "tests/platform/posix/byte_text_cases.h"
#include "tests/platform/posix/thread_locale.h"
#include "tests/support/posix/compiled_locale.h"

namespace {

struct Pair {
    const char* bytes;
    std::u16string characters;
};

const Pair kPairs[] = {
    {"\x88\x62", u"\u00CA\u0304"},
    {"\x88\x64", u"\u00CA\u030C"},
    {"\x88\xA3", u"\u00EA\u0304"},
    {"\x88\xA5", u"\u00EA\u030C"},
};

class Big5HkscsTest : public testing::Test {
protected:
    void SetUp() override {
        std::string why;
        const locale_t big5 = testing_support::NewCompiledLocale("zh_HK", "BIG5-HKSCS", &why);
        if (big5 == nullptr) GTEST_SKIP() << why;
        locale_.emplace(big5);
    }

    std::optional<testing_support::ScopedThreadLocale> locale_;
};

std::u16string Decode(const std::string& bytes) {
    return testing_support::ConvertGuarded(platform::CodePage::ThreadAnsi, bytes);
}

TEST_F(Big5HkscsTest, BothCharactersOfAPairAndEverythingAfterIt) {
    for (const Pair& pair : kPairs) {
        const std::string bytes = pair.bytes;
        EXPECT_EQ(Decode("<R N=\"" + bytes + "\" Version=\"2.0\"/>"),
                  u"<R N=\"" + pair.characters + u"\" Version=\"2.0\"/>")
            << testing_support::Hex(bytes);
        // At the very end, the second character is still in the state when the bytes run out.
        EXPECT_EQ(Decode("x" + bytes), u"x" + pair.characters) << testing_support::Hex(bytes);
        EXPECT_EQ(Decode(bytes + bytes), pair.characters + pair.characters) << testing_support::Hex(bytes);
        // Two-byte characters on either side: 88 66 alone is U+00CA; A4 A4 is U+4E2D.
        EXPECT_EQ(Decode("\x88\x66" + bytes + "\xA4\xA4"), u"\u00CA" + pair.characters + u"\u4E2D");
    }
}

TEST_F(Big5HkscsTest, ThroughTheNulTheTerminatorIsCountedOnce) {
    char16_t units[8];
    ASSERT_EQ(platform::MultiByteToUtf16(platform::CodePage::ThreadAnsi, "\x88\x62!", -1, nullptr, 0), 4);
    ASSERT_EQ(platform::MultiByteToUtf16(platform::CodePage::ThreadAnsi, "\x88\x62!", -1, units, 8), 4);
    EXPECT_EQ(std::u16string(units, 4), std::u16string(u"\u00CA\u0304!\0", 4));
    // The NUL right after a pair still ends the text.
    ASSERT_EQ(platform::MultiByteToUtf16(platform::CodePage::ThreadAnsi, "\x88\x62", -1, units, 8), 3);
    EXPECT_EQ(std::u16string(units, 3), std::u16string(u"\u00CA\u0304\0", 3));
}

}  // namespace
