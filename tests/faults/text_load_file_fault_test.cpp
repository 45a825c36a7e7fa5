// What a text load makes of a misbehaving disk, call by call: a seek that fails is ignored, bytes that a
// read does not deliver count as zero (the content buffer is zero-filled), and a size that cannot be had
// fails the load with its message and leaves the tree alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/faults/file_call_faults.h"
#include "tests/support/temp_files.h"
#include "tests/tools/case_label.h"
#include "tests/xmldoc/tree_dump.h"
#include "xmldoc/document.h"

namespace {

using testing_support::FailedCall;
using testing_support::FileCall;
using testing_support::FileFault;
using testing_support::ShortRead;

// No mark, read in mode 0: 18 bytes.
const std::string kPlain = "<a x=\"1\"><b/>t</a>";
// FF FE and 20 bytes of UTF-16LE.
const std::string kUtf16 = "\xFF\xFE" + testing_support::Utf16LeBytes(u"<a x=\"1\"/>");
// EF BB BF and 10 bytes of UTF-8.
const std::string kUtf8 = "\xEF\xBB\xBF<a x=\"1\"/>";

constexpr char16_t kSizeUnavailable[] = u"无法读取XML文件大小。";

struct LoadOutcome {
    bool loaded;
    std::string tree;
    std::u16string error;
};

bool operator==(const LoadOutcome& a, const LoadOutcome& b) {
    return a.loaded == b.loaded && a.tree == b.tree && a.error == b.error;
}

void PrintTo(const LoadOutcome& outcome, std::ostream* out) {
    *out << (outcome.loaded ? "loaded " : "failed ") << outcome.tree << " error \""
         << testing_support::Narrow(outcome.error) << "\"";
}

// Loads the bytes with the faults in place, into a document whose root is named "Before".
LoadOutcome LoadWithFaults(const std::string& bytes, int32_t mode, const std::vector<FileFault>& faults) {
    testing_support::TempDir dir;
    const auto file = dir.Write("package.xml", bytes);
    KelXmlDoc::CDocument document;
    document.GetRoot().SetName(u"Before");
    bool loaded = false;
    {
        const testing_support::InjectedFileFaults injected(faults);
        loaded = document.Load(testing_support::WidePath(file).c_str(), mode);
    }
    return {loaded, testing_support::DumpTree(document.GetRoot()), document.GetErrorText()};
}

struct TextFaultCase {
    const char* label;
    std::string bytes;
    std::vector<FileFault> faults;
    LoadOutcome expected;
};

void PrintTo(const TextFaultCase& row, std::ostream* out) { *out << row.label; }

class TextLoadFileFault : public testing::TestWithParam<TextFaultCase> {};

TEST_P(TextLoadFileFault, AnswersAsTheReaderPromises) {
    EXPECT_EQ(LoadWithFaults(GetParam().bytes, KelXmlDoc::LoadModeText, GetParam().faults), GetParam().expected);
}

const LoadOutcome kPlainTree{true, "a[x=1]\"t\"{b}", u""};
const LoadOutcome kSmallTree{true, "a[x=1]", u""};
const LoadOutcome kEmptyText{true, "Document", u""};

// A load reads in this order: seek to 0, size, read of the 3 mark bytes, seek past the mark (none after
// EF BB BF), read of the body.
INSTANTIATE_TEST_SUITE_P(
    EveryCall, TextLoadFileFault,
    testing::Values(
        // The file was opened at offset 0, so the failed first seek changes nothing.
        TextFaultCase{"first_seek_fails", kPlain, {FailedCall(FileCall::Seek, 1)}, kPlainTree},
        TextFaultCase{"size_fails", kPlain, {FailedCall(FileCall::QuerySize, 1)}, {false, "Before", kSizeUnavailable}},
        TextFaultCase{"size_fails_utf16", kUtf16, {FailedCall(FileCall::QuerySize, 1)},
                      {false, "Before", kSizeUnavailable}},
        // The mark bytes read as zero: no mark, and the seek back to 0 makes them content again.
        TextFaultCase{"mark_read_fails", kPlain, {FailedCall(FileCall::Read, 1)}, kPlainTree},
        TextFaultCase{"mark_read_short", kPlain, {ShortRead(1, 1)}, kPlainTree},
        // Without its mark a UTF-8 text is read as ANSI from offset 0: the mark's bytes become a top-level
        // text before the element, which stays the first element and so the root.
        TextFaultCase{"utf8_mark_read_fails", kUtf8, {FailedCall(FileCall::Read, 1)}, kSmallTree},
        TextFaultCase{"utf8_mark_read_short", kUtf8, {ShortRead(1, 2)}, kSmallTree},
        // FF alone is no mark either: the whole file is ANSI text, and it ends at the first zero byte,
        // after "\xFF\xFE<": an element that never gets a name.
        TextFaultCase{"utf16_mark_read_short", kUtf16, {ShortRead(1, 1)},
                      {false, "Before", u"Line: 1, Column: 4, Error: Missing start tag name。"}},
        // The seek back to 0 fails: the body is read from offset 3, its last 3 bytes stay zero.
        TextFaultCase{"seek_back_fails", kPlain, {FailedCall(FileCall::Seek, 2)},
                      {false, "Before", u"Line: 1, Column: 7, Error: Unexpected token found。"}},
        // The seek past FF FE fails: the body is read from offset 3, one byte off its code units.
        TextFaultCase{"utf16_seek_past_mark_fails", kUtf16, {FailedCall(FileCall::Seek, 2)}, kEmptyText},
        TextFaultCase{"body_read_fails", kPlain, {FailedCall(FileCall::Read, 2)}, kEmptyText},
        TextFaultCase{"utf16_body_read_fails", kUtf16, {FailedCall(FileCall::Read, 2)}, kEmptyText},
        // The text ends where the bytes stopped arriving.
        TextFaultCase{"body_read_short", kPlain, {ShortRead(2, 10)},
                      {false, "Before", u"Line: 1, Column: 11, Error: Missing start tag name。"}},
        TextFaultCase{"utf16_body_read_short", kUtf16, {ShortRead(2, 14)},
                      {false, "Before", u"Line: 1, Column: 8, Error: Unmatched quote。"}},
        // An odd last byte is a code unit with a zero high byte: here the closing quote, so "<a x="1"".
        TextFaultCase{"utf16_body_read_short_by_an_odd_count", kUtf16, {ShortRead(2, 15)}, kSmallTree}),
    CaseLabel());

TEST(TextLoadFileCalls, ALoadMakesTheCallsTheFaultsAreNumberedBy) {
    struct Expected {
        const std::string& bytes;
        int reads;
        int seeks;
    };
    for (const Expected& expected : {Expected{kPlain, 2, 2}, Expected{kUtf16, 2, 2}, Expected{kUtf8, 2, 1}}) {
        testing_support::TempDir dir;
        const auto file = dir.Write("package.xml", expected.bytes);
        KelXmlDoc::CDocument document;
        const testing_support::InjectedFileFaults counting;
        EXPECT_TRUE(document.Load(testing_support::WidePath(file).c_str(), KelXmlDoc::LoadModeText));
        EXPECT_EQ(counting.Calls(FileCall::Read), expected.reads);
        EXPECT_EQ(counting.Calls(FileCall::Seek), expected.seeks);
        EXPECT_EQ(counting.Calls(FileCall::QuerySize), 1);
    }
}

}  // namespace
