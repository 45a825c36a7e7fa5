// On POSIX a path is spelled in the calling thread's locale, as open() is given it: a name the locale cannot
// spell names no file rather than another one.
#include "platform/filesystem_path.h"

#include <gtest/gtest.h>

#include "tests/platform/posix/thread_locale.h"

namespace {

TEST(FilesystemPathLocale, Utf8LocaleSpellsTheNameInUtf8) {
    testing_support::ScopedThreadLocale utf8("C.UTF-8");
    std::filesystem::path converted;
    ASSERT_TRUE(platform::ToFilesystemPath(u"/tmp/Caf\u00e9-\U0001F600", &converted));
    EXPECT_EQ(converted.native(), "/tmp/Caf\xC3\xA9-\xF0\x9F\x98\x80");
}

TEST(FilesystemPathLocale, ANameTheLocaleCannotSpellIsRefused) {
    testing_support::ScopedThreadLocale ascii("C");
    std::filesystem::path converted;
    EXPECT_FALSE(platform::ToFilesystemPath(u"/tmp/Caf\u00e9", &converted));
    testing_support::ScopedThreadLocale utf8("C.UTF-8");
    EXPECT_FALSE(platform::ToFilesystemPath(u"/tmp/lone-\xD800", &converted));
}

}  // namespace
