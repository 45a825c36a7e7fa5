// A text package without a mark, read in mode 0, follows the calling thread's locale byte for byte: under a
// UTF-8 locale its characters are read as UTF-8 and each byte that begins no character, or belongs to one
// the text never finishes, is one U+FFFD (where mode 2 gives one per ill-formed subpart); under C each byte
// beyond ASCII is one U+FFFD.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/posix/thread_locale.h"
#include "tests/support/temp_files.h"
#include "tests/xmldoc/tree_dump.h"
#include "xmldoc/document.h"

namespace {

std::string LoadDump(const std::string& bytes, int32_t mode) {
    testing_support::TempDir dir;
    const auto file = dir.Write("package.xml", bytes);
    KelXmlDoc::CDocument document;
    EXPECT_TRUE(document.Load(testing_support::WidePath(file).c_str(), mode));
    return testing_support::DumpTree(document.GetRoot());
}

// "版" and "é" well formed, then a four-byte sequence cut off after three bytes, then a lone continuation.
const std::string kPackage = "<p v=\"\xE7\x89\x88\xC3\xA9\xF0\x9F\x98|\x80\"><q>\xE4\xB8\xAD</q></p>";

}  // namespace

TEST(TextReaderLocale, ModeZeroUnderAUtf8LocaleReplacesEachByteThatBeginsNoCharacter) {
    testing_support::ScopedThreadLocale locale("C.UTF-8");
    EXPECT_EQ(LoadDump(kPackage, 0), "p[v=\\u7248\\u00E9\\uFFFD\\uFFFD\\uFFFD|\\uFFFD]{q\"\\u4E2D\"}");
    // Mode 2 reads the same bytes as UTF-8 whatever the locale: the cut-off sequence is one subpart.
    EXPECT_EQ(LoadDump(kPackage, 2), "p[v=\\u7248\\u00E9\\uFFFD|\\uFFFD]{q\"\\u4E2D\"}");
}

TEST(TextReaderLocale, ModeZeroUnderCReplacesEveryByteBeyondAscii) {
    testing_support::ScopedThreadLocale locale("C");
    EXPECT_EQ(LoadDump(kPackage, 0),
              "p[v=\\uFFFD\\uFFFD\\uFFFD\\uFFFD\\uFFFD\\uFFFD\\uFFFD\\uFFFD|\\uFFFD]{q\"\\uFFFD\\uFFFD\\uFFFD\"}");
}

TEST(TextReaderLocale, AMarkMakesModeZeroReadUtf8WhateverTheLocale) {
    testing_support::ScopedThreadLocale locale("C");
    EXPECT_EQ(LoadDump("\xEF\xBB\xBF" + kPackage, 0), "p[v=\\u7248\\u00E9\\uFFFD|\\uFFFD]{q\"\\u4E2D\"}");
}
