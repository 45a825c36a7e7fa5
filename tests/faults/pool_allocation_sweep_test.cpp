// A pool request that needs a new chunk makes room in both chunk lists and then takes the chunk: failing
// each of those allocations in turn raises E_OUTOFMEMORY with the pool's lock released and nothing lost, so
// the same pool serves the same request once memory is back.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/allocation_faults.h"
#include "stream/alloc_memory_pool.h"
#include "stream/reference/pool_inspection.h"
#include "tests/faults/allocation_sweep.h"

namespace {

TEST(PoolAllocationSweep, AFailedChunkLeavesThePoolUnlockedAndWhole) {
    // Four chunks, of 32-, 64-, 96- and 128-byte slots, fill the chunk lists' first storage.
    constexpr uint32_t kSizes[] = {32, 64, 96, 128};
    constexpr uint32_t kNewSize = 150;
    long n = 1;
    for (;; ++n) {
        ASSERT_LT(n, 100) << "the request never stopped allocating";
        CAllocMemoryPool pool;
        for (uint32_t size : kSizes) ASSERT_NE(pool.Alloc(size), nullptr);
        ASSERT_EQ(PoolInspection(pool).ChunkCount(), 4u);

        void* block = nullptr;
        const auto run = testing_support::RunWithAllocationFailure(n, [&] { block = pool.Alloc(kNewSize); });
        if (!run.injected) {
            EXPECT_NE(block, nullptr);
            EXPECT_EQ(PoolInspection(pool).ChunkCount(), 5u);
            break;
        }
        EXPECT_TRUE(run.point == platform::AllocationPoint::PoolChunkList ||
                    run.point == platform::AllocationPoint::PoolChunk)
            << testing_support::AllocationPointName(run.point);
        EXPECT_EQ(testing_support::DescribeFailure(run.failure), "HResultError 0x8007000E") << n;
        EXPECT_EQ(block, nullptr);
        EXPECT_EQ(PoolInspection(pool).ChunkCount(), 4u) << n;
        EXPECT_EQ(PoolInspection(pool).BlocksInUse(), 4) << n;
        // The lock is free again (taking it twice on one thread would never return) and the pool is whole.
        void* retried = pool.Alloc(kNewSize);
        EXPECT_NE(retried, nullptr) << n;
        EXPECT_EQ(PoolInspection(pool).ChunkCount(), 5u) << n;
        pool.Free(retried);
        EXPECT_EQ(PoolInspection(pool).BlocksInUse(), 4) << n;
    }
    // Room in the list of all chunks, room in the list of chunks with free slots, then the chunk itself.
    EXPECT_EQ(n - 1, 3);
}

}  // namespace
