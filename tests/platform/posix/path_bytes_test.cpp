// A path argument keeps its bytes on the way to open(): widened for file names, a byte that begins no
// character becomes a lone low surrogate U+DC80 to U+DCFF and the file calls spell it back as that byte,
// while text keeps U+FFFD. Under every locale, each name comes back exactly as it was given.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/filesystem_path.h"
#include "tests/platform/posix/byte_text_cases.h"
#include "tests/platform/posix/thread_locale.h"
#include "tests/support/posix/compiled_locale.h"

namespace {

using testing_support::Hex;
using testing_support::ScopedThreadLocale;

std::u16string WidenPath(const std::string& bytes) {
    return testing_support::ConvertGuarded(platform::CodePage::ThreadAnsiPath, bytes);
}

std::u16string WidenText(const std::string& bytes) {
    return testing_support::ConvertGuarded(platform::CodePage::ThreadAnsi, bytes);
}

// The bytes the file calls would give the system for the widened name; "<none>" when they refuse it.
std::string Spelled(const std::string& bytes) {
    std::filesystem::path path;
    if (!platform::ToFilesystemPath(WidenPath(bytes), &path)) return "<none>";
    return path.native();
}

// Names of every kind: ASCII, well-formed UTF-8, Latin-1 and BIG5-HKSCS text, bytes that begin nothing in
// one locale or another, sequences cut off, the BIG5-HKSCS pairs, and every single byte but NUL.
std::vector<std::string> Names() {
    std::vector<std::string> names = {
        "evil\xFF.xml", "evil\xEF\xBF\xBD.xml", "\xE7\x89\x88\xE6\x9C\xAC.xml", "caf\xE9.xml", "a\xC3",
        "\xC3\xA9\xA9", "\xED\xA0\x80", "\x88\x62", "\x88\x62\xFF", "\x88\x66\x88", "\xA4\xA4\x88\xA5",
        "\x80\x81\xFE\xFF", "/tmp/x\x9F/y",
    };
    for (int byte = 1; byte < 256; ++byte) names.push_back(std::string(1, static_cast<char>(byte)) + "z");
    std::mt19937 random(1883);
    for (int round = 0; round < 2000; ++round) {
        std::string name;
        const std::size_t length = 1 + random() % 12;
        for (std::size_t i = 0; i < length; ++i) name += static_cast<char>(1 + random() % 255);
        names.push_back(name);
    }
    return names;
}

void ExpectEveryNameSpelledBack() {
    for (const std::string& name : Names()) ASSERT_EQ(Spelled(name), name) << Hex(name);
}

TEST(PathBytesTest, EveryNameComesBackUnderC) {
    ScopedThreadLocale locale("C");
    ExpectEveryNameSpelledBack();
    // A host that never called setlocale still names a UTF-8 file: its bytes go through as they are.
    EXPECT_EQ(WidenPath("\xE7\x89\x88.xml"), u"\xDCE7\xDC89\xDC88.xml");
}

TEST(PathBytesTest, EveryNameComesBackUnderCUtf8) {
    ScopedThreadLocale locale("C.UTF-8");
    ExpectEveryNameSpelledBack();
    // The byte FF is no character, U+FFFD is: the two names stay apart.
    EXPECT_EQ(WidenPath("evil\xFF.xml"), u"evil\xDCFF.xml");
    EXPECT_EQ(WidenPath("evil\xEF\xBF\xBD.xml"), u"evil\uFFFD.xml");
    EXPECT_EQ(WidenPath("\xE7\x89\x88\xC3"), u"\u7248\xDCC3");
    // Text is read as before: a byte that begins no character is U+FFFD.
    EXPECT_EQ(WidenText("evil\xFF.xml"), u"evil\uFFFD.xml");
}

TEST(PathBytesTest, EveryNameComesBackUnderLatin1) {
    std::string why;
    const locale_t latin1 = testing_support::NewCompiledLocale("en_US", "ISO-8859-1", &why);
    if (latin1 == nullptr) GTEST_SKIP() << why;
    ScopedThreadLocale locale(latin1);
    ExpectEveryNameSpelledBack();
    // Every byte is a character here, so a name is plain text.
    EXPECT_EQ(WidenPath("evil\xFF.xml"), u"evil\u00FF.xml");
}

TEST(PathBytesTest, EveryNameComesBackUnderBig5Hkscs) {
    std::string why;
    const locale_t big5 = testing_support::NewCompiledLocale("zh_HK", "BIG5-HKSCS", &why);
    if (big5 == nullptr) GTEST_SKIP() << why;
    ScopedThreadLocale locale(big5);
    ExpectEveryNameSpelledBack();
    EXPECT_EQ(WidenPath("\x88\x62.xml"), u"\u00CA\u0304.xml");
    // 88 66 spells U+00CA too; before an escaped byte it is written out first.
    EXPECT_EQ(Spelled("\x88\x66\xFF"), "\x88\x66\xFF");
}

TEST(PathBytesTest, OnlyTheEscapesOfBytesSpellAsBytes) {
    ScopedThreadLocale locale("C.UTF-8");
    std::filesystem::path path;
    ASSERT_TRUE(platform::ToFilesystemPath(u"/tmp/a\xDC80\xDCFF", &path));
    EXPECT_EQ(path.native(), "/tmp/a\x80\xFF");
    // U+DC00 to U+DC7F would be ASCII bytes, which a name never needs escaped; other lone surrogates name
    // nothing.
    for (const std::u16string name : {u"/tmp/a\xDC2F", u"/tmp/a\xDC7F", u"/tmp/a\xDD00", u"/tmp/a\xD800"}) {
        EXPECT_FALSE(platform::ToFilesystemPath(name, &path));
    }
}

}  // namespace
