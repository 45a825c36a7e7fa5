// Reset gives a tree back with its storage, without visiting it: everything a load made, and every string
// set in the tree after it, must then be gone, for every kind of load, wide trees whose arrays have blocks
// of their own included, and the document must be as new and load again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/faults/counting_allocator.h"
#include "tests/faults/sweep_packages.h"
#include "tests/support/binary_package.h"
#include "tests/support/temp_files.h"
#include "tests/xmldoc/tree_dump.h"
#include "xmldoc/document.h"
#include "xmldoc/text_reader.h"

namespace {

using testing_support::DumpTree;

struct Package {
    std::string label;
    std::string bytes;
    int32_t mode;
};

std::vector<Package> Packages() {
    std::vector<Package> packages;
    for (const auto& sweep : testing_support::SweepPackages()) {
        packages.push_back({sweep.label, sweep.bytes, sweep.mode});
    }
    // Arrays of 100,000 slots have blocks of their own; their strings are decoded both in place and not.
    std::string wide = "<wide v=\"1\">";
    for (int index = 0; index < 100000; ++index) wide += "<c a=\"x&amp;y\">t" + std::to_string(index) + "</c>";
    packages.push_back({"wide text", wide + "</wide>", KelXmlDoc::LoadModeTextUtf8});
    testing_support::PackageElement root{u"wide", u"", {{u"v", u"1"}}, {}};
    root.children.resize(100000, testing_support::PackageElement{u"c", u"t", {{u"a", u"x"}}, {}});
    packages.push_back({"wide binary", testing_support::EncodeBinaryPackage(root), KelXmlDoc::LoadModeBinary});
    return packages;
}

TEST(TreeRelease, ResetGivesBackEverythingALoadAndLaterChangesMade) {
    testing_support::TempDir dir;
    for (const Package& package : Packages()) {
        const auto file = dir.Write("package", package.bytes);
        const std::u16string path = testing_support::WidePath(file);
        const long liveBefore = testing_support::LiveObjectBlocks();
        {
            KelXmlDoc::CDocument document;
            for (int round = 0; round < 2; ++round) {
                ASSERT_TRUE(document.Load(path.c_str(), package.mode)) << package.label;
                EXPECT_NE(DumpTree(document.GetRoot()), "Document") << package.label;
                KelXmlDoc::CElement& root = document.GetRoot();
                root.SetName(u"a name set after the load, longer than any the load made");
                root.AddChild().AddAttribute(u"added", u"after the load");
                document.Reset();
                EXPECT_EQ(DumpTree(document.GetRoot()), "Document") << package.label;
            }
            ASSERT_TRUE(KelXmlDoc::BuildFromText(document, u"<a b=\"c\"><d>e</d></a>"));
            document.GetRoot().SetText(u"set after the build");
            document.Reset();
            EXPECT_EQ(DumpTree(document.GetRoot()), "Document");
        }
        EXPECT_EQ(testing_support::LiveObjectBlocks(), liveBefore) << package.label;
    }
}

}  // namespace
