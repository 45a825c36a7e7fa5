// Writing element trees in the binary form: the exact bytes of a small tree, and a tree nested a million
// levels deep written on a small stack and read back whole.
#include "tools/resver/pack/binary_package_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/binary_package.h"
#include "tests/support/small_stack.h"
#include "tests/support/temp_files.h"
#include "tests/xmldoc/tree_dump.h"
#include "xmldoc/document.h"

namespace {

// The writer's bytes must equal the support encoder's for the same tree, so record order (parent
// before children, children in the order added) and every field must match byte for byte.
TEST(BinaryPackageWriter, WritesRecordsParentFirstChildrenInOrder) {
    KelXmlDoc::CDocument document;
    KelXmlDoc::CElement& root = document.GetRoot();
    root.SetName(u"Pkg");
    root.AddAttribute(u"Version", u"1.0");
    KelXmlDoc::CElement& first = root.AddChild();
    first.SetName(u"A");
    first.SetText(u"a text");
    first.AddChild().SetName(u"A1");
    root.AddChild().SetName(u"B");

    std::ostringstream written;
    resver::WriteBinaryPackage(root, written);

    // Each PackageElement is name, text, attributes, children in that order; empty text and empty
    // lists stand for what Pkg, A1 and B lack.
    testing_support::PackageElement expected{u"Pkg", u"", {{u"Version", u"1.0"}}, {}};
    expected.children.push_back({u"A", u"a text", {}, {{u"A1", u"", {}, {}}}});
    expected.children.push_back({u"B", u"", {}, {}});
    EXPECT_EQ(written.str(), testing_support::EncodeBinaryPackage(expected));
}

TEST(BinaryPackageWriter, AMillionLevelsAreWrittenOnASmallStackAndReadBack) {
    constexpr int kDepth = 1000000;
    KelXmlDoc::CDocument document;
    KelXmlDoc::CElement* element = &document.GetRoot();
    element->SetName(u"e");
    // Adds kDepth - 1 elements under the root, so the chain holds kDepth elements and the Version
    // attribute sits on the deepest one.
    for (int level = 1; level < kDepth; ++level) {
        element = &element->AddChild();
        element->SetName(u"e");
    }
    element->AddAttribute(u"Version", u"3.1");

    testing_support::TempDir folder;
    const auto file = folder.Path() / "deep.xmd";
    // A million levels in 256 KiB leaves well under one byte of stack per level, so both the write
    // and the reread below can pass only if neither uses stack in proportion to depth.
    testing_support::RunWithStack(256 * 1024, [&] {
        std::ofstream out(file, std::ios::binary);
        resver::WriteBinaryPackage(document.GetRoot(), out);
        ASSERT_TRUE(out.good());
    });

    testing_support::RunWithStack(256 * 1024, [&] {
        KelXmlDoc::CDocument reread;
        ASSERT_TRUE(reread.Load(testing_support::WidePath(file).c_str(), KelXmlDoc::LoadModeBinary));
        const KelXmlDoc::CElement* leaf = nullptr;
        // The expected kDepth - 1 counts the links below the root; the deepest element is handed
        // back through leaf so its attribute can be checked.
        ASSERT_EQ(testing_support::OnlyChildChainDepth(reread.GetRoot(), &leaf), kDepth - 1);
        // The "none" fallback shows only if the attribute was lost on the way through the file.
        EXPECT_EQ(std::u16string(leaf->GetAttribute(u"Version", u"none")), u"3.1");
    });
}

}  // namespace
