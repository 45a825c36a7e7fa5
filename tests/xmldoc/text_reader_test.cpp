// Text packages: byte-order marks, the two modes, what reaches the element tree, parse errors, and bodies
// that are deep or wide.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/allocation_faults.h"
#include "platform/codepage.h"
#include "platform/hresult_error.h"
#include "tests/support/small_stack.h"
#include "tests/support/temp_files.h"
#include "tests/xmldoc/tree_dump.h"
#include "xmldoc/document.h"
#include "xmldoc/text_reader.h"

using KelXmlDoc::CDocument;
using testing_support::DumpTree;
using testing_support::TempDir;
using testing_support::Utf16LeBytes;
using testing_support::WidePath;

namespace {

// The UTF-16LE byte-order mark; 650 holds the UTF-8 one.
const std::string kUtf16Mark = "\xFF\xFE";
const std::string kUtf8Mark = "\xEF\xBB\xBF";

// One text case: the file's bytes, the mode passed to Load, and the expected dump.
struct TextCase {
    const char* what;
    std::string bytes;
    int32_t mode;
    std::string tree;  // the dump after a successful load
};

// The UTF-8 form of a well-formed UTF-16 text.
std::string Utf8Bytes(const std::u16string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t point = text[i];
        // This joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600. A well-formed text is assumed, so a high surrogate is always followed
        // by a low one.
        if (point >= 0xD800 && point <= 0xDBFF) point = 0x10000 + ((point - 0xD800) << 10) + (text[++i] - 0xDC00u);
        const auto byte = [&](char32_t bits) { bytes += static_cast<char>(bits); };
        if (point < 0x80) {
            byte(point);
        } else if (point < 0x800) {
            // Two bytes cover points below 0x800. For example, é (0xE9) becomes 0xC0|3 = C3 and
            // 0x80|0x29 = A9.
            byte(0xC0 | (point >> 6));
            byte(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            byte(0xE0 | (point >> 12));
            byte(0x80 | ((point >> 6) & 0x3F));
            byte(0x80 | (point & 0x3F));
        } else {
            byte(0xF0 | (point >> 18));
            byte(0x80 | ((point >> 12) & 0x3F));
            byte(0x80 | ((point >> 6) & 0x3F));
            byte(0x80 | (point & 0x3F));
        }
    }
    return bytes;
}

// Writes the bytes to a fresh file, loads them with the given mode, and reports success and the
// optional error text. The root is dumped whether or not the load succeeded.
std::string LoadDump(const std::string& bytes, int32_t mode, bool* loaded, std::u16string* error = nullptr) {
    TempDir dir;
    const auto file = dir.Write("package.xml", bytes);
    CDocument document;
    *loaded = document.Load(WidePath(file).c_str(), mode);
    if (error != nullptr) *error = document.GetErrorText();
    return DumpTree(document.GetRoot());
}

}  // namespace

TEST(TextReader, LoadsEachEncodingIntoTheElementTree) {
    const std::string element = "<a x=\"1\"><b>t</b></a>";
    const TextCase cases[] = {
        {"empty file", "", 0, "Document"},
        {"only the UTF-16 mark", kUtf16Mark, 0, "Document"},
        {"UTF-16LE", kUtf16Mark + Utf16LeBytes(u"<a x=\"1\"><b>t</b></a>"), 0, "a[x=1]{b\"t\"}"},
        {"UTF-16LE in mode 2", kUtf16Mark + Utf16LeBytes(u"<a x=\"1\"/>"), 2, "a[x=1]"},
        {"UTF-16LE with an odd last byte", kUtf16Mark + Utf16LeBytes(u"<a x=\"1\"/>") + "A", 0, "a[x=1]"},
        {"UTF-16LE ends at a zero unit", kUtf16Mark + Utf16LeBytes(u"<a/>") + std::string(2, '\0') +
                                             Utf16LeBytes(u"<b/>"), 0, "a"},
        {"UTF-8 mark in mode 0", kUtf8Mark + element, 0, "a[x=1]{b\"t\"}"},
        {"UTF-8 mark in mode 2", kUtf8Mark + element, 2, "a[x=1]{b\"t\"}"},
        {"no mark, mode 2 reads UTF-8", "<a x=\"\xC3\xA9\"/>", 2, "a[x=\\u00E9]"},
        {"UTF-8 supplementary character", "<a x=\"\xF0\x9F\x98\x80\"/>", 2, "a[x=\\uD83D\\uDE00]"},
        {"no mark, ASCII in mode 0", element, 0, "a[x=1]{b\"t\"}"},
        {"big-endian mark is content", "\xFE\xFF<a/>", 2, "a"},
        {"FF not followed by FE is content", "\xFF<a/>", 2, "a"},
        {"a zero byte ends the text", std::string("<a/>\0<b/>", 9), 2, "a"},
        {"only the last text is kept", "<a>x<b/>y</a>", 0, "a\"y\"{b}"},
        {"CDATA does not reach the tree", "<a><![CDATA[data]]></a>", 0, "a"},
        {"the first top-level element only", "text<!-- c --><a/><b/>", 0, "a"},
        {"an XML declaration is the root", "<?xml version=\"1.0\"?><p Version=\"2.3\"/>", 0,
         "xml[version=1.0]{p[Version=2.3]}"},
    };
    // Every case must load, including the empty file and the lone mark, which leave the root as
    // "Document".
    for (const auto& c : cases) {
        bool loaded = false;
        EXPECT_EQ(LoadDump(c.bytes, c.mode, &loaded), c.tree) << c.what;
        EXPECT_TRUE(loaded) << c.what;
    }
}

TEST(TextReader, ModeZeroUsesTheThreadAnsiCodePage) {
    const std::string bytes = "<a x=\"\xC3\xA9\"/>";
    char16_t expected[32] = {};
    // The expected value comes from the same thread ANSI conversion that mode 0 uses, so the test
    // holds whatever that code page makes of C3 A9.
    const int units = platform::MultiByteToUtf16(platform::CodePage::ThreadAnsi, "\xC3\xA9", 2, expected, 32);
    ASSERT_GT(units, 0);
    bool loaded = false;
    EXPECT_EQ(LoadDump(bytes, 0, &loaded),
              "a[x=" + testing_support::Narrow(std::u16string(expected, static_cast<size_t>(units))) + "]");
    EXPECT_TRUE(loaded);
}

TEST(TextReader, ASyntaxErrorLeavesALocatedMessageAndTheTree) {
    TempDir dir;
    const auto file = dir.Write("broken.xml", std::string("<a>\n<b>>"));
    CDocument document;
    document.GetRoot().SetName(u"Before");
    EXPECT_FALSE(document.Load(WidePath(file).c_str(), 0));
    // The failed load leaves the root's name as it was and reports the place in the message text.
    EXPECT_EQ(document.GetErrorText(), u"Line: 2, Column: 5, Error: Unexpected token found。");
    EXPECT_EQ(DumpTree(document.GetRoot()), "Before");
    // The same place as values, for callers that show it their own way.
    EXPECT_EQ(document.GetParseErrorPlace().code, 7);
    EXPECT_EQ(document.GetParseErrorPlace().line, 2);
    EXPECT_EQ(document.GetParseErrorPlace().column, 5);

    // A later Load that fails otherwise, or succeeds, leaves no place behind.
    EXPECT_FALSE(document.Load(WidePath(dir.Path() / "absent.xml").c_str(), 0));
    // The failure to open the absent file clears the parse place that the syntax error left
    // behind.
    EXPECT_EQ(document.GetParseErrorPlace().line, 0);
    EXPECT_EQ(document.GetParseErrorPlace().code, 0);
}

TEST(TextReader, ParseErrorsNameTheirMessage) {
    struct ErrorCase {
        std::string bytes;
        std::u16string message;
    };
    // In each case the text ends at the fault, and the column is one past its last character: "<a
    // x=\"1" has 7 characters and reports column 8.
    const ErrorCase cases[] = {
        {"<", u"Line: 1, Column: 2, Error: Missing start tag name。"},
        {"<a x=\"1", u"Line: 1, Column: 8, Error: Unmatched quote。"},
        {"<a></b>", u"Line: 1, Column: 8, Error: Unmatched end tag。"},
        {"</>", u"Line: 1, Column: 4, Error: Missing end tag name。"},
    };
    for (const auto& c : cases) {
        bool loaded = true;
        std::u16string error;
        LoadDump(c.bytes, 2, &loaded, &error);
        EXPECT_FALSE(loaded) << c.bytes;
        EXPECT_EQ(error, c.message) << c.bytes;
    }
}

TEST(TextReader, BuildFromTextParsesAnInMemoryText) {
    CDocument document;
    // Entities are decoded both in attribute values and in text.
    EXPECT_TRUE(KelXmlDoc::BuildFromText(document, u"<r a=\"&lt;&amp;\">x &gt; y</r>"));
    EXPECT_EQ(DumpTree(document.GetRoot()), "r[a=<&]\"x > y\"");
}

TEST(TextReader, BuildFromTextKeepsTheTreeAndSaysWhereAParseFailed) {
    CDocument document;
    ASSERT_TRUE(KelXmlDoc::BuildFromText(document, u"<r v=\"1\"><s/></r>"));
    EXPECT_FALSE(KelXmlDoc::BuildFromText(document, u"<a>\n<b>>"));
    EXPECT_EQ(document.GetErrorText(), u"Line: 2, Column: 5, Error: Unexpected token found。");
    // A failed parse keeps the tree from the earlier successful one.
    EXPECT_EQ(DumpTree(document.GetRoot()), "r[v=1]{s}");
    // A text without elements parses and leaves the root as a reset leaves it.
    EXPECT_TRUE(KelXmlDoc::BuildFromText(document, u"<!-- nothing -->"));
    // A successful parse that finds no element still replaces the old tree with a root as Reset
    // leaves it.
    EXPECT_EQ(DumpTree(document.GetRoot()), "Document");
}

TEST(TextReader, EveryEncodingGivesTheSameTreeOfALargerText) {
    // Long enough that the conversions take their bulk paths, with characters of every UTF-8 length.
    std::u16string text = u"<p Version=\"2.0\">";
    // Each entry holds é (two UTF-8 bytes), 版本 (three each) and 😀 (four bytes, a surrogate pair in
    // UTF-16), so every UTF-8 length occurs.
    for (int index = 0; index < 3000; ++index) {
        text += u"<r id=\"" + std::u16string(1, static_cast<char16_t>(u'a' + index % 26)) +
                u"\">caf\u00E9 \u7248\u672C \U0001F600 &amp; markup that is plain ASCII</r>";
    }
    text += u"</p>";
    const std::string utf8 = Utf8Bytes(text);
    CDocument inMemory;
    ASSERT_TRUE(KelXmlDoc::BuildFromText(inMemory, text.c_str()));
    // The in-memory parse is the reference that all three file forms must match.
    const std::string expected = DumpTree(inMemory.GetRoot());
    bool loaded = false;
    EXPECT_EQ(LoadDump(kUtf16Mark + Utf16LeBytes(text), 0, &loaded), expected);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(LoadDump(kUtf8Mark + utf8, 0, &loaded), expected);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(LoadDump(utf8, 2, &loaded), expected);
    EXPECT_TRUE(loaded);
}

TEST(TextReader, DeeplyNestedAndVeryWideTextsLoadWithASmallStack) {
    std::string deep;
    for (int level = 0; level < 1000000; ++level) deep += "<a>";
    deep += "<b Version=\"9\"/>";
    std::string wide = "<w>";
    for (int index = 0; index < 1000000; ++index) wide += "<c/>";
    wide += "</w>";

    TempDir dir;
    const auto deepFile = dir.Write("deep.xml", deep);
    const auto wideFile = dir.Write("wide.xml", wide);
    testing_support::RunWithStack(256 * 1024, [&] {
        CDocument document;
        ASSERT_TRUE(document.Load(WidePath(deepFile).c_str(), 0));
        const KelXmlDoc::CElement* leaf = nullptr;
        // The chain of only children from the root is a million levels deep and ends at b, so
        // nesting is read with little stack per level.
        ASSERT_EQ(testing_support::OnlyChildChainDepth(document.GetRoot(), &leaf), 1000000);
        EXPECT_EQ(leaf->name, u"b");

        // The same document loads again, so the deep tree is released under the small stack as
        // well.
        ASSERT_TRUE(document.Load(WidePath(wideFile).c_str(), 0));
        EXPECT_EQ(document.GetRoot().GetChildren()->GetCount(), 1000000);
    });
}

TEST(TextReader, HeapExhaustionWhileReadingLeavesTheTreeAsItWas) {
    TempDir dir;
    const auto file = dir.Write("package.xml", std::string("<a x=\"1\"><b>text &amp; more</b><!-- c --></a>"));
    const std::u16string path = WidePath(file);
    std::set<platform::AllocationPoint> failed;
    // failAt = 1 fails the first counted allocation, 2 the second, and so on. The loop ends at the
    // first run in which no failure was injected, and that run must be a complete load.
    for (long failAt = 1;; ++failAt) {
        CDocument document;
        document.GetRoot().SetName(u"Before");
        // The countdown covers the library's own heap blocks: the reader's buffers and the tree's arrays.
        platform::SetAllocationFailureCountdown(failAt);
        // The point starts as Object, so a point that is reported can only come from
        // InjectedAllocationFailure.
        platform::AllocationPoint point = platform::AllocationPoint::Object;
        bool loaded = false;
        try {
            loaded = document.Load(path.c_str(), 2);
        } catch (const HResultError& error) {
            // An array of the new tree could not grow.
            EXPECT_EQ(error.Code(), hresult::kOutOfMemory);
            EXPECT_TRUE(platform::InjectedAllocationFailure(&point));
            EXPECT_EQ(point, platform::AllocationPoint::ContainerArray) << failAt;
        }
        const bool injected = platform::InjectedAllocationFailure(&point);
        // The countdown is reset to 0 before the checks below and before the next round's setup
        // run.
        platform::SetAllocationFailureCountdown(0);
        if (!injected) {
            ASSERT_TRUE(loaded);
            EXPECT_EQ(DumpTree(document.GetRoot()), "a[x=1]{b\"text & more\"}");
            break;
        }
        failed.insert(point);
        EXPECT_FALSE(loaded);
        // Only a failed text buffer yields the out-of-memory message. A failed container array
        // raises instead, as the catch above expects.
        if (point == platform::AllocationPoint::TextBuffer) {
            EXPECT_EQ(document.GetErrorText(), u"无法为XML文件分配内存。");
        }
        // The new tree is built beside the document's and replaces it only once complete.
        EXPECT_EQ(DumpTree(document.GetRoot()), "Before") << failAt;
    }
    // Over all runs, the failures fell on exactly the text buffer and the container arrays.
    EXPECT_EQ(failed, (std::set<platform::AllocationPoint>{platform::AllocationPoint::TextBuffer,
                                                            platform::AllocationPoint::ContainerArray}));
    // Every failed load closed its file: it can be removed now (Windows refuses while a handle is open).
    std::filesystem::remove(file);
    // Each failed load has released its file, since the file can now be removed.
    EXPECT_FALSE(std::filesystem::exists(file));
}
