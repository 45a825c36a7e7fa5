// A lock-guarded block allocator: blocks of any size served from chunks of equal-sized slots taken from the
// heap in one piece and kept until the pool goes. A request gets the smallest slots among chunks with room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/lock.h"
#include "stream/chunk_pointer_array.h"
#include "stream/memory_chunk.h"

class CAllocMemoryPool {
public:
    CAllocMemoryPool() = default;
    // Frees every chunk, including blocks still handed out.
    virtual ~CAllocMemoryPool();
    CAllocMemoryPool(const CAllocMemoryPool&) = delete;
    CAllocMemoryPool& operator=(const CAllocMemoryPool&) = delete;

    // A block of at least `size` bytes, never cleared; null for size 0. HResultError(kOutOfMemory) when no
    // chunk can be made for it.
    void* Alloc(uint32_t size);

    // Gives back a block this pool's Alloc returned; null does nothing. Never fails.
    void Free(void* block);

    // Where a block lies: the chunk's index in creation order, and the slot's row and column.
    struct BlockPlace {
        std::size_t chunk;
        uint32_t row;
        uint32_t column;
    };

    // What tests look at.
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

    static constexpr uint32_t kWantedSlotsPerChunk = 10;

private:
    MemoryChunk* ChooseChunk(uint32_t size) const;
    SlotHeader* FindFreeSlot(uint32_t size) const;
    MemoryChunk* CreateChunk(uint32_t size, bool align, uint32_t wanted);
    void* TakeSlot(SlotHeader* slot);
    void ReturnSlot(SlotHeader* slot);
    void RemoveChunk(std::size_t index);

    CChunkPointerArray allChunks_;   // owns the chunks, in order of creation
    CChunkPointerArray freeChunks_;  // chunks with a free slot, in the order they last became non-full
    uint32_t granularity_ = 32;
    int64_t blocksInUse_ = 0;
    mutable platform::Lock lock_;
};
