// A look into a CAllocMemoryPool for the tests and the fuzz target: its counter, its chunks in creation
// order, the order in which chunks with room are offered, and where a block lies. Nothing the pool itself
// runs needs these; each takes the pool's lock, as the pool's own operations do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "stream/alloc_memory_pool.h"

class PoolInspection {
public:
    explicit PoolInspection(const CAllocMemoryPool& pool) : pool_(pool) {}

    // Where a block lies: the chunk's index in creation order, and the slot's row and column.
    struct BlockPlace {
        std::size_t chunk;
        uint32_t row;
        uint32_t column;
    };

    int64_t BlocksInUse() const;
    std::size_t ChunkCount() const;
    // The chunks that have free slots, in the order they are offered, as indices in creation order.
    std::vector<std::size_t> FreeChunkOrder() const;
    // The length of that list, and how often it holds one chunk (in a sound pool once when the chunk has a
    // free slot, else never): what a check after each operation needs, without the whole list.
    std::size_t FreeChunkCount() const;
    std::size_t TimesOffered(std::size_t chunk) const;
    uint32_t ChunkSlotSize(std::size_t chunk) const;
    uint64_t ChunkBytes(std::size_t chunk) const;
    BlockPlace PlaceOf(const void* block) const;

    // A chunk's free count as its header keeps it, beside what its slots say: the slots whose in-use flag
    // is 0, and the sum of its rows' free counts. In a sound pool the three are equal.
    struct ChunkTally {
        uint32_t slotCount;
        uint32_t freeCount;
        uint32_t freeSlots;
        uint32_t rowFreeTotal;
    };
    ChunkTally TallyOf(std::size_t chunk) const;

private:
    const CAllocMemoryPool& pool_;
};
