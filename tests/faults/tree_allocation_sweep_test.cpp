// Fails each allocation of building an element tree in turn, in a document and below an element made on
// its own (each the root of a tree with its own storage): every failure leaves as its kind of allocation
// promises, the tree keeps what was added before it, and nothing is lost once the tree is gone.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/allocation_faults.h"
#include "tests/faults/allocation_sweep.h"
#include "tests/faults/counting_allocator.h"
#include "tests/tools/case_label.h"
#include "tests/xmldoc/tree_dump.h"
#include "xmldoc/document.h"

namespace {

using KelXmlDoc::CElement;
using platform::AllocationPoint;

// In a document, enough children for the children array to outgrow the size that shares a storage block
// and for several blocks of objects; on its own, fewer, to keep the sweep short. A few long texts, so that
// strings allocate too. Counts the children it added.
int ChildrenToBuild(const CElement& root) { return root.name == u"Document" ? 3000 : 60; }

void BuildTree(CElement& root, int* added) {
    const int count = ChildrenToBuild(root);
    for (int index = 0; index < count; ++index) {
        CElement& child = root.AddChild();
        ++*added;
        child.SetName(index % 500 == 0 ? u"a child whose name needs storage of its own" : u"c");
        if (index % 3 == 0) child.AddAttribute(u"", u"v");
        if (index % 1000 == 0) child.AddChild().AddChild().SetText(u"t");
        if (index == 7) child.AddAttribute(u"an attribute name that needs storage of its own", u"");
    }
}

// What BuildTree makes below a root of that name.
std::string BuiltTree(const std::u16string& rootName) {
    CElement root;
    root.SetName(rootName);
    int added = 0;
    BuildTree(root, &added);
    return testing_support::DumpTree(root);
}

struct TreeHome {
    const char* label;
    bool inDocument;
};

void PrintTo(const TreeHome& home, std::ostream* out) { *out << home.label; }

class TreeAllocationSweep : public testing::TestWithParam<TreeHome> {};

TEST_P(TreeAllocationSweep, EveryFailedAllocationLeavesAsPromisedAndKeepsTheTreeWhole) {
    const std::string expected = BuiltTree(GetParam().inDocument ? u"Document" : u"");
    std::set<AllocationPoint> kindsFailed;
    long n = 1;
    for (;; ++n) {
        ASSERT_LT(n, 100000) << "building never stopped allocating";
        const long liveBefore = testing_support::LiveObjectBlocks();
        bool injected = false;
        AllocationPoint failedPoint = AllocationPoint::Object;
        {
            std::unique_ptr<KelXmlDoc::CDocument> document;
            std::unique_ptr<CElement> standalone;
            if (GetParam().inDocument) {
                document = std::make_unique<KelXmlDoc::CDocument>();
            } else {
                standalone = std::make_unique<CElement>();
            }
            CElement& root = document ? document->GetRoot() : *standalone;
            int added = 0;
            const auto run = testing_support::RunWithAllocationFailure(n, [&] { BuildTree(root, &added); });
            injected = run.injected;
            failedPoint = run.point;
            const int children = root.GetChildren() == nullptr ? 0 : root.GetChildren()->GetCount();
            if (!injected) {
                EXPECT_EQ(testing_support::DescribeFailure(run.failure), "none");
                EXPECT_EQ(testing_support::DumpTree(root), expected);
            } else {
                const char* kind = testing_support::AllocationPointName(run.point);
                EXPECT_TRUE(run.point == AllocationPoint::Object || run.point == AllocationPoint::ContainerArray)
                    << kind;
                EXPECT_EQ(testing_support::DescribeFailure(run.failure),
                          testing_support::PromisedLoadFailure(run.point))
                    << "allocation " << n << ", " << kind;
                // A child that could not be appended is not in the tree; every one that was is.
                EXPECT_EQ(children, added) << "allocation " << n << ", " << kind;
                for (int index = 0; index < children; ++index) {
                    ASSERT_NE(root.GetChildren()->GetAt(index), nullptr);
                }
                if (document) {
                    // The same document takes the whole tree once memory is back.
                    document->Reset();
                    int again = 0;
                    BuildTree(document->GetRoot(), &again);
                    EXPECT_EQ(testing_support::DumpTree(document->GetRoot()), expected) << n;
                }
            }
        }
        EXPECT_EQ(testing_support::LiveObjectBlocks(), liveBefore) << "blocks lost after failing allocation " << n;
        if (!injected) break;
        kindsFailed.insert(failedPoint);
    }
    EXPECT_EQ(kindsFailed, (std::set<AllocationPoint>{AllocationPoint::Object, AllocationPoint::ContainerArray}));
    RecordProperty("allocations", static_cast<int>(n - 1));
}

INSTANTIATE_TEST_SUITE_P(InADocumentAndOnItsOwn, TreeAllocationSweep,
                         testing::Values(TreeHome{"document", true}, TreeHome{"standalone", false}), CaseLabel());

}  // namespace
