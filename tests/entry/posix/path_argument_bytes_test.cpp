// The export's path argument reaches open() byte for byte: a name holding a byte that begins no character
// never opens the file whose name holds U+FFFD instead, and a host that never called setlocale (the C
// locale) still finds files with non-ASCII names. Under C, C.UTF-8 and Latin-1 alike.
#include <gtest/gtest.h>

#include <string>

#include "OskResourceVersionControl.h"
#include "entry/package_version.h"
#include "entry/version_compare.h"
#include "tests/entry/sample_packages.h"
#include "tests/platform/posix/thread_locale.h"
#include "tests/support/posix/compiled_locale.h"
#include "tests/support/temp_files.h"

namespace {

using testing_support::NarrowPath;
using testing_support::TempDir;

// A name with the byte FF, and the name the lossy conversion would have turned it into (U+FFFD in UTF-8).
const std::string kEvilName = "evil\xFF.xml";
const std::string kReplacedName = "evil\xEF\xBF\xBD.xml";
// "版本.xml" in UTF-8.
const std::string kChineseName = "\xE7\x89\x88\xE6\x9C\xAC.xml";

std::u16string VersionOf(const std::string& pathBytes) {
    return ReadPackageVersion(WidenPathArgument(pathBytes.c_str()));
}

void ExpectEachFileFoundByItsOwnBytes() {
    TempDir dir;
    const std::string folder = NarrowPath(dir.Path()) + "/";
    dir.Write(kReplacedName, sample_packages::TextWithVersion("6.6.6"));
    // Only the other file exists: the answer is "missing", never its version.
    EXPECT_EQ(VersionOf(folder + kEvilName), u"0.0.0");
    EXPECT_EQ(CompareResPackageVersion("0.0.0", (folder + kEvilName).c_str()), 0);

    dir.Write(kEvilName, sample_packages::TextWithVersion("1.2.3"));
    dir.Write(kChineseName, sample_packages::BinaryWithVersion(u"4.5"));
    EXPECT_EQ(VersionOf(folder + kEvilName), u"1.2.3");
    EXPECT_EQ(VersionOf(folder + kReplacedName), u"6.6.6");
    EXPECT_EQ(VersionOf(folder + kChineseName), u"4.5");
    EXPECT_EQ(CompareResPackageVersion("1.2.3", (folder + kEvilName).c_str()), 0);
    EXPECT_EQ(CompareResPackageVersion("4.5", (folder + kChineseName).c_str()), 0);
}

TEST(PathArgumentBytes, UnderTheCLocaleOfAHostThatNeverSetOne) {
    testing_support::ScopedThreadLocale locale("C");
    ExpectEachFileFoundByItsOwnBytes();
}

TEST(PathArgumentBytes, UnderCUtf8) {
    testing_support::ScopedThreadLocale locale("C.UTF-8");
    ExpectEachFileFoundByItsOwnBytes();
}

TEST(PathArgumentBytes, UnderLatin1) {
    std::string why;
    const locale_t latin1 = testing_support::NewCompiledLocale("en_US", "ISO-8859-1", &why);
    if (latin1 == nullptr) GTEST_SKIP() << why;
    testing_support::ScopedThreadLocale locale(latin1);
    ExpectEachFileFoundByItsOwnBytes();
}

TEST(PathArgumentBytes, TheVersionArgumentStaysText) {
    testing_support::ScopedThreadLocale locale("C.UTF-8");
    EXPECT_EQ(WidenArgument("1.\xFF"), u"1.\uFFFD");
    EXPECT_EQ(WidenPathArgument("1.\xFF"), u"1.\xDCFF");
}

TEST(PathArgumentBytes, Big5HkscsPairsInPathAndVersion) {
    std::string why;
    const locale_t big5 = testing_support::NewCompiledLocale("zh_HK", "BIG5-HKSCS", &why);
    if (big5 == nullptr) GTEST_SKIP() << why;
    testing_support::ScopedThreadLocale locale(big5);
    TempDir dir;
    const std::string folder = NarrowPath(dir.Path()) + "/";
    for (const std::string pair : {"\x88\x62", "\x88\x64", "\x88\xA3", "\x88\xA5"}) {
        const std::string name = "p" + pair + "q.xml";
        dir.Write(name, "<R N=\"" + pair + "\" Version=\"2.0" + pair + "\"/>");
        EXPECT_EQ(CompareResPackageVersion(("2.0" + pair).c_str(), (folder + name).c_str()), 0) << name;
        EXPECT_EQ(CompareResPackageVersion(("2.0" + pair + ".1").c_str(), (folder + name).c_str()), 1) << name;
    }
    dir.Write("plain.xml", "<R N=\"\x88\x62\" Version=\"2.0\"/>");
    EXPECT_EQ(VersionOf(folder + "plain.xml"), u"2.0");
}

}  // namespace
