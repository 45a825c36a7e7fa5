// Fails each allocation of one CDocument::Load in turn (the 1st, the 2nd, ... until the load makes no more),
// for every kind of load, and checks that every failure leaves the way its kind of allocation promises,
// gives back every block, closes the package, and leaves a document that loads again; and that TryLoad
// tells every one of those failures as the one value OutOfMemory.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/allocation_faults.h"
#include "tests/faults/allocation_sweep.h"
#include "tests/faults/counting_allocator.h"
#include "tests/faults/open_file_watch.h"
#include "tests/faults/sweep_packages.h"
#include "tests/support/temp_files.h"
#include "tests/tools/case_label.h"
#include "tests/xmldoc/tree_dump.h"
#include "xmldoc/document.h"
#include "xmldoc/text_reader.h"

namespace {

using platform::AllocationPoint;
using testing_support::DumpTree;
using testing_support::SweepPackage;

class LoadAllocationSweep : public testing::TestWithParam<SweepPackage> {};

TEST_P(LoadAllocationSweep, EveryFailedAllocationLeavesAsPromisedAndReleasesEverything) {
    const SweepPackage& package = GetParam();
    testing_support::TempDir dir;
    const auto file = dir.Write("package", package.bytes);
    const std::u16string path = testing_support::WidePath(file);

    std::set<AllocationPoint> kindsFailed;
    long n = 1;
    for (;; ++n) {
        ASSERT_LT(n, 100000) << "the load never stopped allocating";
        const testing_support::OpenFileWatch watch(file);
        const long liveBefore = testing_support::LiveObjectBlocks();
        bool injected = false;
        AllocationPoint failedPoint = AllocationPoint::Object;
        {
            KelXmlDoc::CDocument document;
            document.GetRoot().SetName(u"Before");
            bool loaded = false;
            const auto run = testing_support::RunWithAllocationFailure(
                n, [&] { loaded = document.Load(path.c_str(), package.mode); });
            injected = run.injected;
            failedPoint = run.point;
            if (!injected) {
                EXPECT_EQ(testing_support::DescribeFailure(run.failure), "none");
                EXPECT_TRUE(loaded);
                EXPECT_EQ(DumpTree(document.GetRoot()), package.tree);
            } else {
                const char* kind = testing_support::AllocationPointName(run.point);
                EXPECT_EQ(testing_support::DescribeFailure(run.failure),
                          testing_support::PromisedLoadFailure(run.point))
                    << "allocation " << n << ", " << kind;
                if (run.point == AllocationPoint::TextBuffer) {
                    EXPECT_FALSE(loaded) << n;
                    EXPECT_EQ(document.GetErrorText(), KelXmlDoc::kTextBufferNoMemory) << n;
                }
                if (package.mode != KelXmlDoc::LoadModeBinary) {
                    // A text load builds its tree beside the document's and replaces it only when complete.
                    EXPECT_EQ(DumpTree(document.GetRoot()), "Before") << "allocation " << n << ", " << kind;
                }
                // Whatever the failure left in the tree is a tree: the same document loads again in full.
                EXPECT_TRUE(document.Load(path.c_str(), package.mode)) << n;
                EXPECT_EQ(DumpTree(document.GetRoot()), package.tree) << "after failing allocation " << n;
            }
        }
        {
            KelXmlDoc::CDocument document;
            document.GetRoot().SetName(u"Before");
            KelXmlDoc::LoadOutcome outcome = KelXmlDoc::LoadOutcome::NotLoaded;
            const auto run = testing_support::RunWithAllocationFailure(
                n, [&] { outcome = document.TryLoad(path.c_str(), package.mode); });
            EXPECT_EQ(testing_support::DescribeFailure(run.failure), "none") << "allocation " << n;
            EXPECT_EQ(outcome, run.injected ? KelXmlDoc::LoadOutcome::OutOfMemory : KelXmlDoc::LoadOutcome::Loaded)
                << "allocation " << n;
            if (run.injected && package.mode != KelXmlDoc::LoadModeBinary) {
                EXPECT_EQ(DumpTree(document.GetRoot()), "Before") << "allocation " << n;
            }
        }
        EXPECT_EQ(testing_support::LiveObjectBlocks(), liveBefore) << "blocks lost after failing allocation " << n;
        EXPECT_TRUE(watch.NothingLeftOpen()) << "the package was left open after failing allocation " << n;
        if (!injected) break;
        kindsFailed.insert(failedPoint);
    }
    EXPECT_EQ(kindsFailed, package.kinds);
    // The load makes n - 1 allocations: the n-th countdown was never reached.
    RecordProperty("allocations", static_cast<int>(n - 1));
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfLoad, LoadAllocationSweep, testing::ValuesIn(testing_support::SweepPackages()),
                         CaseLabel());

}  // namespace
