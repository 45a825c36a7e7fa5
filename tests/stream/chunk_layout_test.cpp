// The chunk pointer lists and the chunk side computation the pool is built on.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/hresult_error.h"
#include "stream/chunk_pointer_array.h"
#include "stream/memory_chunk.h"

namespace {

struct SideCase {
    uint32_t count;
    uint32_t side;
};

void PrintTo(const SideCase& c, std::ostream* out) { *out << c.count << " -> " << c.side; }

class SideForSlotCount : public ::testing::TestWithParam<SideCase> {};

// For example, 5 gives 3 because 2 x 2 = 4 < 5 <= 9. 65025 is 255 squared and must give exactly
// 255, not 256.
TEST_P(SideForSlotCount, IsTheExactCeilingOfTheSquareRoot) {
    EXPECT_EQ(memory_chunk::SideForSlotCount(GetParam().count), GetParam().side);
}

INSTANTIATE_TEST_SUITE_P(Counts, SideForSlotCount,
                         ::testing::Values(SideCase{1, 1}, SideCase{2, 2}, SideCase{4, 2}, SideCase{5, 3},
                                           SideCase{9, 3}, SideCase{10, 4}, SideCase{16, 4}, SideCase{17, 5},
                                           SideCase{65025, 255}));

// Builds distinct, non-null pointer values that serve only as keys and are never dereferenced.
MemoryChunk* Fake(std::uintptr_t n) { return reinterpret_cast<MemoryChunk*>(n * 64); }

// After removing index 0, entries are Fake(2)..Fake(20). Removing index 5 then drops Fake(7), so
// Fake(8) moves down to index 5 and the count is 18.
TEST(ChunkPointerArray, RemovingMovesLaterEntriesDown) {
    ChunkPointerArray array;
    for (std::uintptr_t i = 1; i <= 20; ++i) array.Append(Fake(i));  // past several growths
    array.RemoveAt(0);
    array.RemoveAt(5);
    ASSERT_EQ(array.Count(), 18u);
    EXPECT_EQ(array.At(0), Fake(2));
    EXPECT_EQ(array.At(5), Fake(8));
    EXPECT_EQ(array.At(17), Fake(20));
    EXPECT_EQ(array.IndexOf(Fake(8)), 5u);
    EXPECT_EQ(array.IndexOf(Fake(7)), ChunkPointerArray::kNotFound);
}

// Duplicate pointers are kept as separate entries, and the search returns the lowest index.
TEST(ChunkPointerArray, IndexOfFindsTheFirstOccurrence) {
    ChunkPointerArray array;
    array.Append(Fake(3));
    array.Append(Fake(4));
    array.Append(Fake(3));
    EXPECT_EQ(array.IndexOf(Fake(3)), 0u);
}

TEST(ChunkPointerArray, IndexOutsideTheArrayIsAnInvalidArgument) {
    ChunkPointerArray array;
    array.Append(Fake(1));
    // The unary plus turns each captureless lambda into a function pointer, so both fit in one
    // initializer list. Index 1 is one past the only entry.
    for (auto access : {+[](ChunkPointerArray& a) { a.At(1); }, +[](ChunkPointerArray& a) { a.RemoveAt(1); }}) {
        try {
            access(array);
            ADD_FAILURE() << "no exception";
        } catch (const HResultError& error) {
            EXPECT_EQ(error.Code(), hresult::kInvalidArg);
        }
    }
    // The failed RemoveAt must leave the single entry in place.
    EXPECT_EQ(array.Count(), 1u);
}

}  // namespace
