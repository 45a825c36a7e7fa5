// The pooled block allocator: slot order, chunk choice and creation, returning blocks, layout and teardown.
#include "stream/alloc_memory_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/hresult_error.h"

namespace {

using Place = std::pair<uint32_t, uint32_t>;

Place RowColumn(const CAllocMemoryPool& pool, const void* block) {
    const auto place = pool.PlaceOf(block);
    return {place.row, place.column};
}

// Keeps request order, so blocks[i] is the (i+1)th allocation. Null results are not checked here.
std::vector<void*> AllocMany(CAllocMemoryPool& pool, uint32_t size, int count) {
    std::vector<void*> blocks;
    for (int i = 0; i < count; ++i) blocks.push_back(pool.Alloc(size));
    return blocks;
}

// Freeing null is accepted and does nothing. Neither call creates a chunk.
TEST(AllocMemoryPool, ZeroBytesGivesNullAndMakesNoChunk) {
    CAllocMemoryPool pool;
    EXPECT_EQ(pool.Alloc(0), nullptr);
    pool.Free(nullptr);
    EXPECT_EQ(pool.ChunkCount(), 0u);
    EXPECT_EQ(pool.BlocksInUse(), 0);
}

// Row by row, each search starting at the column of the slot taken last and wrapping within the row.
TEST(AllocMemoryPool, SlotsAreTakenInHintOrder) {
    // Trace: row 0 starts at column 0 and fills 0..3, so the hint is 3. Row 1 then starts at (1,3)
    // and wraps to (1,0), (1,1), (1,2), leaving the hint at 2. Row 2 therefore starts at (2,2),
    // and so on.
    const std::vector<Place> expected = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {1, 0}, {1, 1}, {1, 2},
                                         {2, 2}, {2, 3}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {3, 0}};
    // Every size is at most 32, so every request lands on a 32-byte slot in one chunk. Mixing the
    // sizes shows that the request size does not change the order of slots.
    const uint32_t sizes[] = {10, 1, 32, 20};
    CAllocMemoryPool pool;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        void* block = pool.Alloc(sizes[i % 4]);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(RowColumn(pool, block), expected[i]) << "request " << i + 1;
    }
    EXPECT_EQ(pool.ChunkCount(), 1u);
    EXPECT_EQ(pool.ChunkSlotSize(0), 32u);
    EXPECT_EQ(pool.BlocksInUse(), 16);
}

// Pairs a request with the slot size that the first chunk is expected to get for it.
struct SlotSizeCase {
    uint32_t request;
    uint32_t slotSize;
};

// Prints each case as "request -> slot size" in failure messages instead of as raw bytes.
void PrintTo(const SlotSizeCase& c, std::ostream* out) { *out << c.request << " -> " << c.slotSize; }

class FirstChunkSlotSize : public ::testing::TestWithParam<SlotSizeCase> {};

TEST_P(FirstChunkSlotSize, IsTheRequestRaisedToThirtyTwo) {
    CAllocMemoryPool pool;
    void* block = pool.Alloc(GetParam().request);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(pool.ChunkSlotSize(0), GetParam().slotSize);
    // The chunk is the slot area's offset plus 16 slots, each a header and its data. For example,
    // a 32-byte slot gives kSlotsOffset + 16 x (sizeof(SlotHeader) + 32).
    EXPECT_EQ(pool.ChunkBytes(0), memory_chunk::kSlotsOffset + 16 * (sizeof(SlotHeader) + GetParam().slotSize));
    // Writes over the whole rounded slot, not just the request, so a memory checker would flag a
    // slot shorter than reported.
    std::memset(block, 0xA5, GetParam().slotSize);  // the whole slot is the caller's
}

// Sizes round up to a multiple of 32, not to a power of two: 65 gives 96, and 65535 gives 65536
// (2048 x 32).
INSTANTIATE_TEST_SUITE_P(Sizes, FirstChunkSlotSize,
                         ::testing::Values(SlotSizeCase{1, 32}, SlotSizeCase{10, 32}, SlotSizeCase{32, 32},
                                           SlotSizeCase{33, 64}, SlotSizeCase{65, 96},
                                           SlotSizeCase{65535, 65536}));

// The 10-byte request makes a chunk of 32-byte slots, which cannot hold 33 bytes. The second
// request therefore creates chunk 1 with 64-byte slots.
TEST(AllocMemoryPool, LargerRequestMakesChunkWithLargerSlots) {
    CAllocMemoryPool pool;
    pool.Alloc(10);
    void* block = pool.Alloc(33);
    ASSERT_EQ(pool.ChunkCount(), 2u);
    EXPECT_EQ(pool.ChunkSlotSize(1), 64u);
    EXPECT_EQ(pool.PlaceOf(block).chunk, 1u);
}

// Any slot at least as large as the request will do. The 20-byte request uses chunk 0's 128-byte
// slots rather than creating a chunk of 32-byte slots.
TEST(AllocMemoryPool, SmallRequestIsServedFromAnyChunkThatFits) {
    CAllocMemoryPool pool;
    pool.Alloc(100);
    ASSERT_EQ(pool.ChunkSlotSize(0), 128u);
    void* block = pool.Alloc(20);
    EXPECT_EQ(pool.ChunkCount(), 1u);
    EXPECT_EQ(pool.PlaceOf(block).chunk, 0u);
}

// A later listed chunk with smaller slots replaces a larger one found first.
TEST(AllocMemoryPool, SmallestFittingSlotsWin) {
    // Trace: sixteen 50-byte requests fill chunk 0 (64-byte slots), which then leaves the free
    // list. The 100-byte request lists chunk 1, and the free re-lists chunk 0 after it. A 40-byte
    // request fits both chunks, and the smaller 64-byte slots win even though chunk 0 is listed
    // second.
    CAllocMemoryPool pool;
    std::vector<void*> first = AllocMany(pool, 50, 16);  // chunk 0: 64-byte slots, full
    pool.Alloc(100);                                      // chunk 1: 128-byte slots
    pool.Free(first[0]);
    ASSERT_EQ(pool.FreeChunkOrder(), (std::vector<std::size_t>{1, 0}));
    void* block = pool.Alloc(40);
    EXPECT_EQ(pool.ChunkCount(), 2u);
    EXPECT_EQ(pool.PlaceOf(block).chunk, 0u);
}

// After 15 of the 16 slots are taken, chunk 0 is still listed. The 16th allocation fills it and
// removes it from the list, so the 17th request has no listed chunk and creates chunk 1, starting
// at (0,0).
TEST(AllocMemoryPool, FullChunkLeavesTheFreeListAndTheNextRequestMakesAnother) {
    CAllocMemoryPool pool;
    AllocMany(pool, 32, 15);
    EXPECT_EQ(pool.FreeChunkOrder(), std::vector<std::size_t>{0});
    EXPECT_EQ(pool.FreeChunkCount(), 1u);
    EXPECT_EQ(pool.TimesOffered(0), 1u);
    pool.Alloc(32);
    EXPECT_TRUE(pool.FreeChunkOrder().empty());
    EXPECT_EQ(pool.FreeChunkCount(), 0u);
    EXPECT_EQ(pool.TimesOffered(0), 0u);
    EXPECT_EQ(pool.ChunkCount(), 1u);

    void* seventeenth = pool.Alloc(32);
    EXPECT_EQ(pool.ChunkCount(), 2u);
    EXPECT_EQ(pool.PlaceOf(seventeenth).chunk, 1u);
    EXPECT_EQ(RowColumn(pool, seventeenth), (Place{0, 0}));
    EXPECT_EQ(pool.FreeChunkOrder(), std::vector<std::size_t>{1});
}

// A chunk that becomes non-full goes to the end of the list, so among equal slot sizes older listed chunks
// are preferred to it.
TEST(AllocMemoryPool, EqualSlotSizesGoToTheEarliestListedChunk) {
    // Both chunks have 64-byte slots. Chunk 0 is re-listed after chunk 1, so the tie goes to chunk
    // 1 as the earlier entry.
    CAllocMemoryPool pool;
    std::vector<void*> first = AllocMany(pool, 64, 16);
    pool.Alloc(64);  // chunk 1
    pool.Free(first[5]);
    ASSERT_EQ(pool.FreeChunkOrder(), (std::vector<std::size_t>{1, 0}));
    void* block = pool.Alloc(40);
    EXPECT_EQ(pool.PlaceOf(block).chunk, 1u);
}

// A 32-byte request fits both chunks. Chunk 0's 32-byte slots are the smaller ones, and full[9] is
// its only free slot, so exactly that address comes back.
TEST(AllocMemoryPool, BlockFreedFromFullChunkIsTheNextOneHandedOut) {
    CAllocMemoryPool pool;
    std::vector<void*> full = AllocMany(pool, 32, 16);
    pool.Alloc(64);  // chunk 1, listed before chunk 0 once that one has room again
    void* returned = full[9];
    pool.Free(returned);
    EXPECT_EQ(pool.FreeChunkOrder(), (std::vector<std::size_t>{1, 0}));
    // 15 blocks remain in chunk 0 and 1 is in chunk 1, which makes 16.
    EXPECT_EQ(pool.BlocksInUse(), 16);
    EXPECT_EQ(pool.Alloc(32), returned);
    EXPECT_EQ(pool.FreeChunkOrder(), std::vector<std::size_t>{1});
}

// An empty chunk stays allocated and listed. Refilling it returns the same 16 addresses, compared
// as a set because the hint order may change.
TEST(AllocMemoryPool, ReturningEveryBlockKeepsTheChunk) {
    CAllocMemoryPool pool;
    std::vector<void*> blocks = AllocMany(pool, 32, 16);
    for (void* block : blocks) pool.Free(block);
    EXPECT_EQ(pool.BlocksInUse(), 0);
    EXPECT_EQ(pool.ChunkCount(), 1u);
    EXPECT_EQ(pool.FreeChunkOrder(), std::vector<std::size_t>{0});

    std::vector<void*> again = AllocMany(pool, 32, 16);
    EXPECT_EQ(pool.ChunkCount(), 1u);
    EXPECT_EQ(std::set<void*>(again.begin(), again.end()), std::set<void*>(blocks.begin(), blocks.end()));
}

// The header's free count, the slots' in-use flags and the rows' free counts move together.
TEST(AllocMemoryPool, TallyFollowsTakenAndReturnedSlots) {
    // Six blocks are taken and one is returned: 16 - 6 + 1 = 11 free, counted three ways.
    CAllocMemoryPool pool;
    std::vector<void*> blocks = AllocMany(pool, 32, 6);
    pool.Free(blocks[4]);
    const auto partly = pool.TallyOf(0);
    EXPECT_EQ(partly.slotCount, 16u);
    EXPECT_EQ(partly.freeCount, 11u);
    EXPECT_EQ(partly.freeSlots, 11u);
    EXPECT_EQ(partly.rowFreeTotal, 11u);

    // Eleven more requests fill exactly the 11 free slots, so all three counts drop to zero
    // together.
    AllocMany(pool, 32, 11);
    const auto full = pool.TallyOf(0);
    EXPECT_EQ(full.freeCount, 0u);
    EXPECT_EQ(full.freeSlots, 0u);
    EXPECT_EQ(full.rowFreeTotal, 0u);
}

// Run under a leak checker: the blocks still out must go back with their chunks.
TEST(AllocMemoryPool, DestructionFreesBlocksStillHandedOut) {
    // Twenty 32-byte blocks need chunks 0 and 1 (16 + 4 blocks), and the 1000-byte request needs
    // chunk 2, for 21 blocks in use. reset destroys the pool while all 21 are still out.
    auto pool = std::make_unique<CAllocMemoryPool>();
    for (void* block : AllocMany(*pool, 32, 20)) std::memset(block, 1, 32);
    pool->Alloc(1000);
    EXPECT_EQ(pool->BlocksInUse(), 21);
    EXPECT_EQ(pool->ChunkCount(), 3u);
    pool.reset();
}

// Slots lie row-major, each a slot header then its data, starting at the chunk header rounded up to a
// pointer's alignment: 28 + 16 x (8 + 32) bytes with 32-bit pointers.
TEST(AllocMemoryPool, ChunkLayoutKeepsEverySlotAligned) {
    const std::size_t stride = sizeof(SlotHeader) + 32;
    // The 28-byte chunk header rounds up to 28 with 4-byte pointers and to 32 with 8-byte
    // pointers.
    const std::size_t headerRounded = (28 + alignof(void*) - 1) / alignof(void*) * alignof(void*);
    CAllocMemoryPool pool;
    std::vector<void*> blocks = AllocMany(pool, 32, 16);

    EXPECT_EQ(pool.ChunkBytes(0), headerRounded + 16 * stride);
    // With 32-bit pointers this is 28 + 16 x 40 = 668. With 64-bit pointers it is 32 + 16 x
    // (sizeof(SlotHeader) + 32) = 800, which requires a 16-byte slot header.
    EXPECT_EQ(pool.ChunkBytes(0), sizeof(void*) == 4 ? 668u : 800u);

    // Offsets are measured from slot (0,0). For example, with 32-bit pointers slot (2,1) lies (2 x
    // 4 + 1) x 40 = 360 bytes after it.
    const auto* origin = static_cast<const unsigned char*>(blocks[0]);
    ASSERT_EQ(RowColumn(pool, blocks[0]), (Place{0, 0}));
    for (void* block : blocks) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(void*), 0u);
        const Place place = RowColumn(pool, block);
        EXPECT_EQ(static_cast<const unsigned char*>(block) - origin,
                  static_cast<std::ptrdiff_t>((place.first * 4 + place.second) * stride));
    }
}

// Each block is filled with its own index plus one and then read back. An overlap would leave a
// later block's value in an earlier block.
TEST(AllocMemoryPool, BlocksDoNotOverlap) {
    CAllocMemoryPool pool;
    std::vector<void*> blocks = AllocMany(pool, 32, 16);
    for (std::size_t i = 0; i < blocks.size(); ++i) std::memset(blocks[i], static_cast<int>(i + 1), 32);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        for (int b = 0; b < 32; ++b) ASSERT_EQ(bytes[b], i + 1) << "block " << i << " byte " << b;
    }
    EXPECT_EQ(pool.BlocksInUse(), 16);
}

// A size that cannot be raised to the granularity within 32 bits can never be served.
TEST(AllocMemoryPool, UnservableSizeFailsAndLeavesThePoolUsable) {
    // UINT32_MAX rounded up to a multiple of 32 exceeds 32 bits, so the request throws
    // kOutOfMemory before any chunk exists. A normal request afterwards still succeeds.
    CAllocMemoryPool pool;
    try {
        pool.Alloc(UINT32_MAX);
        FAIL() << "no exception";
    } catch (const HResultError& error) {
        EXPECT_EQ(error.Code(), hresult::kOutOfMemory);
    }
    EXPECT_EQ(pool.ChunkCount(), 0u);
    EXPECT_NE(pool.Alloc(10), nullptr);
    EXPECT_EQ(pool.BlocksInUse(), 1);
}

// Four threads each take 40 blocks of 24 bytes per round for ten rounds. The first nine rounds
// free their blocks, and the last round keeps them.
TEST(AllocMemoryPool, ThreadsSharingAPoolGetDistinctBlocks) {
    CAllocMemoryPool pool;
    constexpr int kThreads = 4;
    constexpr int kBlocksEach = 40;
    std::vector<std::vector<void*>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&pool, &taken, t] {
            for (int round = 0; round < 10; ++round) {
                std::vector<void*> blocks = AllocMany(pool, 24, kBlocksEach);
                for (void* block : blocks) std::memset(block, t, 24);
                for (void* block : blocks) {
                    // Byte 23 is the last byte a thread wrote. An early return leaves taken[t]
                    // empty, and the size check below then fails.
                    if (static_cast<unsigned char*>(block)[23] != t) return;  // another thread wrote here
                }
                if (round < 9) {
                    for (void* block : blocks) pool.Free(block);
                } else {
                    taken[t] = blocks;
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();

    std::set<void*> distinct;
    for (const auto& blocks : taken) {
        ASSERT_EQ(blocks.size(), static_cast<std::size_t>(kBlocksEach));
        distinct.insert(blocks.begin(), blocks.end());
    }
    // 4 x 40 = 160 addresses must all differ, and all 160 blocks must still count as in use.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kBlocksEach));
    EXPECT_EQ(pool.BlocksInUse(), kThreads * kBlocksEach);
}

}  // namespace
