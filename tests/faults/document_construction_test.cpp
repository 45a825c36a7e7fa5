// A document that cannot be made gives back what it had taken: its root is created before the document owns
// it.
#include <gtest/gtest.h>

#include <optional>

#include "tests/faults/allocation_sweep.h"
#include "tests/faults/counting_allocator.h"
#include "xmldoc/document.h"

namespace {

TEST(DocumentConstruction, EveryFailedAllocationRaisesAndLosesNothing) {
    long n = 1;
    for (;; ++n) {
        ASSERT_LT(n, 100) << "making a document never stopped allocating";
        const long liveBefore = testing_support::LiveObjectBlocks();
        bool injected = false;
        {
            std::optional<KelXmlDoc::CDocument> document;
            const auto run = testing_support::RunWithAllocationFailure(n, [&] { document.emplace(); });
            injected = run.injected;
            EXPECT_EQ(testing_support::DescribeFailure(run.failure), injected ? "std::bad_alloc" : "none") << n;
            EXPECT_EQ(document.has_value(), !injected) << n;
            if (document) {
                EXPECT_EQ(document->GetRoot().name, u"Document");
            }
        }
        EXPECT_EQ(testing_support::LiveObjectBlocks(), liveBefore) << "blocks lost after failing allocation " << n;
        if (!injected) break;
    }
    // The root element only: its name refers to a constant.
    EXPECT_EQ(n - 1, 1);
}

}  // namespace
