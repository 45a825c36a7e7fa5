// Binary packages: the record layout, counts that mean nothing, files that end early, and nesting.
#include <gtest/gtest.h>

#include <iterator>

#include "tests/support/binary_package.h"
#include "tests/support/small_stack.h"
#include "tests/support/temp_files.h"
#include "tests/xmldoc/tree_dump.h"
#include "xmldoc/document.h"

using KelXmlDoc::CDocument;
using KelXmlDoc::LoadModeBinary;
using testing_support::BinaryPackageWriter;
using testing_support::DumpTree;
using testing_support::PackageElement;
using testing_support::TempDir;
using testing_support::WidePath;

namespace {

// The stale child is added before loading and must not appear in any expected tree, so every case
// also checks that Load replaces what the document held. Load must report success even for empty
// or cut-off input.
std::string LoadBinary(const std::string& bytes) {
    TempDir dir;
    const auto file = dir.Write("package.bin", bytes);
    CDocument document;
    document.GetRoot().AddChild().SetName(u"stale");
    EXPECT_TRUE(document.Load(WidePath(file).c_str(), LoadModeBinary));
    return DumpTree(document.GetRoot());
}


}  // namespace

TEST(BinaryReader, TheExamplePackageLoads) {
    // After the marker the records take 58 bytes: Pkg 12, the empty text 6, the two counts 4 each,
    // Version 20 and 1.0 12. That leaves 12 bytes for the marker.
    ASSERT_EQ(testing_support::ExamplePackage().size(), 70u);
    EXPECT_EQ(LoadBinary(testing_support::ExamplePackage()), "Pkg[Version=1.0]");
}

TEST(BinaryReader, RecordsBecomeTheTree) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string tree;
    };
    PackageElement nested{u"root", u"", {{u"Version", u"2.0"}}, {}};
    nested.children.push_back({u"a", u"ta", {}, {{u"a1", u"", {}, {}}}});
    nested.children.push_back({u"b", u"", {{u"k", u"v"}}, {{u"b1", u"", {}, {}}}});

    // Only a marker, for the case where the file ends right after it.
    const std::string afterMarker = BinaryPackageWriter().Marker().Data();
    // In the expected trees, brackets hold attributes, quotes hold a text and braces hold
    // children. The cases show the reader tolerating damage: a missing terminator keeps every
    // unit, a cut-off string reads as empty, and a promised child that the file lacks appears as
    // an empty element.
    const Case cases[] = {
        {"children in file order, each with its own child", EncodeBinaryPackage(nested),
         "root[Version=2.0]{a\"ta\"{a1} b[k=v]{b1}}"},
        {"a marker of 8 bytes without terminator",
         BinaryPackageWriter().RawString(8, testing_support::Utf16LeBytes(u"<XMD")).String(u"Pkg").String(u"")
             .Count(0).Count(0).Data(),
         "Pkg"},
        {"marker text is not checked",
         BinaryPackageWriter().String(u"JUNK!").String(u"Pkg").String(u"").Count(0).Count(0).Data(), "Pkg"},
        {"header bytes 0-1 are ignored",
         BinaryPackageWriter().String(u"<XMD", 0xFFFF).String(u"Pkg", 0xFFFF).String(u"").Count(0).Count(0).Data(),
         "Pkg"},
        {"an attribute count of -1 means none",
         BinaryPackageWriter().Marker().String(u"Pkg").String(u"").Count(-1).Count(1).String(u"c").String(u"")
             .Count(0).Count(0).Data(),
         "Pkg{c}"},
        {"the file ends right after the marker", afterMarker, ""},
        {"an empty file", "", ""},
        {"a string without terminator keeps all its units",
         BinaryPackageWriter().Marker().RawString(4, testing_support::Utf16LeBytes(u"ab")).String(u"").Count(0)
             .Count(0).Data(),
         "ab"},
        {"a string ends at its first zero unit, an odd byte is ignored",
         BinaryPackageWriter().Marker().RawString(7, testing_support::Utf16LeBytes(u"ab") + std::string(2, '\0') +
                                                         "c").String(u"").Count(0).Count(0).Data(),
         "ab"},
        {"two children promised, one present: the second is empty",
         BinaryPackageWriter().Marker().String(u"Pkg").String(u"").Count(0).Count(2).String(u"c").String(u"t")
             .Count(0).Count(0).Data(),
         "Pkg{c\"t\" }"},
        {"a string cut off by the end of the file reads as empty",
         BinaryPackageWriter().Marker().String(u"Pkg").String(u"").Count(1).String(u"Version")
             .RawString(8, testing_support::Utf16LeBytes(u"1.")).Data(),
         "Pkg[Version=]"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadBinary(c.bytes), c.tree) << c.what;
}

// Strings are looked at several units at a time: a zero unit at every place of strings of every length up to
// a few words ends the text there, units with one zero byte do not, and an odd last byte is never a unit.
TEST(BinaryReader, ATextEndsAtItsFirstZeroUnitWhereverItStands) {
    // Every record is an attribute named k on one root, and each value is written with a length
    // equal to its byte count and no terminator.
    TempDir dir;
    BinaryPackageWriter writer;
    writer.Marker().String(u"root").String(u"");
    std::vector<std::u16string> expected;
    std::vector<std::string> records;
    // Lengths 0 to 13, a zero at each position or none when zeroAt equals units, each with and
    // without an odd trailing byte, give 210 records. With 3 units and the zero at 1, the stored
    // text is a, 0, 0x4E2D and only a is expected.
    for (std::size_t units = 0; units <= 13; ++units) {
        // Units with a zero low or high byte, the smallest and the sign-bit unit, CJK and a surrogate pair.
        static const char16_t kUnits[] = {u'a', 0x0100, 0x4E2D, 0xD83D, 0xDE00, 0x00FF, 0xFF00, 0x8000, 0x0001};
        std::u16string text;
        // The units cycle through the nine entries of kUnits, so longer texts repeat them.
        for (std::size_t index = 0; index < units; ++index) text.push_back(kUnits[index % std::size(kUnits)]);
        for (std::size_t zeroAt = 0; zeroAt <= units; ++zeroAt) {
            std::u16string stored = text;
            if (zeroAt < units) stored[zeroAt] = 0;
            for (bool oddByte : {false, true}) {
                std::string bytes = testing_support::Utf16LeBytes(stored);
                if (oddByte) bytes.push_back('\x41');
                records.push_back(bytes);
                expected.push_back(stored.substr(0, zeroAt));
            }
        }
    }
    // The attribute count must precede the records, which is why they were collected first.
    writer.Count(static_cast<int32_t>(records.size()));
    for (std::size_t index = 0; index < records.size(); ++index) {
        writer.String(u"k").RawString(static_cast<uint16_t>(records[index].size()), records[index]);
    }
    writer.Count(0);
    const auto file = dir.Write("texts.bin", writer.Data());
    CDocument document;
    ASSERT_TRUE(document.Load(WidePath(file).c_str(), LoadModeBinary));
    const KelXmlDoc::CAttributes* attributes = document.GetRoot().GetAttributes();
    ASSERT_NE(attributes, nullptr);
    ASSERT_EQ(attributes->GetCount(), static_cast<int32_t>(expected.size()));
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(attributes->GetAt(static_cast<int32_t>(index))->value, expected[index]) << "record " << index;
    }
}

TEST(BinaryReader, CountsTheFileCannotSupplyMakeNothing) {
    // 30 bytes that claim 2,147,483,647 attributes and as many children.
    const std::string huge =
        BinaryPackageWriter().Marker().String(u"").String(u"").Count(INT32_MAX).Count(INT32_MAX).Data();
    // The 30 bytes hold the 12-byte marker, two empty strings of 6 bytes each and the attribute
    // count, and end 2 bytes into the children count. The expected tree holds one empty attribute
    // and nothing more, so reading stops at the end of the file instead of following the count.
    EXPECT_EQ(LoadBinary(huge.substr(0, 30)), "[=]");
    const std::string children =
        BinaryPackageWriter().Marker().String(u"Pkg").String(u"").Count(0).Count(INT32_MAX).Data();
    // With nothing after the children count, no child is made at all.
    EXPECT_EQ(LoadBinary(children), "Pkg{}");
}

TEST(BinaryReader, DeepNestingLoadsAndIsReleasedWithASmallStack) {
    BinaryPackageWriter writer;
    writer.Marker();
    constexpr int kDepth = 1000000;
    // A million levels of one only child each, then a leaf that carries Version=3.1.
    for (int level = 0; level < kDepth; ++level) writer.String(u"e").String(u"").Count(0).Count(1);
    writer.String(u"leaf").String(u"").Count(1).String(u"Version").String(u"3.1").Count(0);
    TempDir dir;
    const auto file = dir.Write("deep.bin", writer.Data());
    // The document is built and destroyed inside the 256 KiB stack, so neither loading nor release
    // may use stack space for each level.
    testing_support::RunWithStack(256 * 1024, [&] {
        CDocument document;
        ASSERT_TRUE(document.Load(WidePath(file).c_str(), LoadModeBinary));
        const KelXmlDoc::CElement* leaf = nullptr;
        ASSERT_EQ(testing_support::OnlyChildChainDepth(document.GetRoot(), &leaf), kDepth);
        // The lookup asks for version in lower case while the file stores Version, so it has to
        // match without regard to case.
        EXPECT_EQ(std::u16string(leaf->GetAttribute(u"version", u"none")), u"3.1");
    });
}
