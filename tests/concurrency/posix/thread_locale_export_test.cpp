// The export reads its arguments in the calling thread's own locale: two threads that chose different
// locales with uselocale, calling at the same time with the same bytes, each get the answer of their locale.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

#include "OskResourceVersionControl.h"
#include "tests/platform/posix/thread_locale.h"
#include "tests/support/temp_files.h"

namespace {

using testing_support::NarrowPath;
using testing_support::ScopedThreadLocale;
using testing_support::TempDir;

constexpr int kCallsPerThread = 1000;
const char* const kLocales[] = {"C", "C.UTF-8"};

struct LocaleCase {
    const char* name;
    std::string package;  // the package file's bytes
    std::string version;  // the same bytes for both threads
};

void PrintTo(const LocaleCase& row, std::ostream* out) { *out << row.name; }

int AnswerIn(const char* locale, const std::string& version, const std::string& package) {
    ScopedThreadLocale scope(locale);
    return CompareResPackageVersion(version.c_str(), package.c_str());
}

class ThreadLocaleExportTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(ThreadLocaleExportTest, EachThreadGetsItsOwnLocalesAnswer) {
    const LocaleCase& row = GetParam();
    TempDir dir;
    const std::string package = NarrowPath(dir.Write("package.xml", row.package));

    // What each locale implies, one at a time on this thread; the case only shows something if they differ.
    int alone[2];
    for (int which = 0; which < 2; ++which) alone[which] = AnswerIn(kLocales[which], row.version, package);
    ASSERT_NE(alone[0], alone[1]);

    int wrong[2] = {0, 0};
    int last[2] = {0, 0};
    std::thread threads[2];
    for (int which = 0; which < 2; ++which) {
        threads[which] = std::thread([&, which] {
            ScopedThreadLocale scope(kLocales[which]);
            for (int call = 0; call < kCallsPerThread; ++call) {
                last[which] = CompareResPackageVersion(row.version.c_str(), package.c_str());
                if (last[which] != alone[which]) ++wrong[which];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    for (int which = 0; which < 2; ++which) {
        EXPECT_EQ(wrong[which], 0) << kLocales[which] << ": last answer " << last[which] << ", alone "
                                   << alone[which];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ThreadLocaleExportTest,
    testing::Values(
        // Full-width nine: a digit worth 9 in UTF-8, three bytes that begin no character in C (worth 0).
        LocaleCase{"FullWidthDigit", "<Package Version=\"1.5\"/>", "1.\xEF\xBC\x99"},
        // e acute: in UTF-8 the very text the package holds, in C two other units that differ from it.
        LocaleCase{"AccentedLetter", "\xEF\xBB\xBF<Package Version=\"1.\xC3\xA9\"/>", "1.\xC3\xA9"}),
    [](const testing::TestParamInfo<LocaleCase>& test) { return std::string(test.param.name); });

}  // namespace
