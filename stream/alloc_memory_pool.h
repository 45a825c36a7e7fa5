// A lock-guarded block allocator: blocks of any size served from chunks of equal-sized slots taken from the
// heap in one piece and kept until the pool goes. A request gets the smallest slots among chunks with room.
#pragma once

#include <cstddef>
#include <cstdint>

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

    static constexpr uint32_t kWantedSlotsPerChunk = 10;
    // Slot sizes are multiples of this.
    static constexpr uint32_t kGranularity = 32;

    // The slot size of a chunk made for a request of `size` bytes: `size` raised to a multiple of the
    // granularity. Every block that serves such a request holds at least this many bytes, as a request is
    // only served from slots at least as large. 64 bits, as the sizes near 4 GiB raise past 32.
    static constexpr uint64_t SlotSizeFor(uint32_t size) {
        return (uint64_t{size} + kGranularity - 1) / kGranularity * kGranularity;
    }

private:
    // The reference target's view of the chunks and slots, for the tests and the fuzz target.
    friend class PoolInspection;

    MemoryChunk* ChooseChunk(uint32_t size) const;
    SlotHeader* FindFreeSlot(uint32_t size) const;
    MemoryChunk* CreateChunk(uint32_t size, bool align, uint32_t wanted);
    void* TakeSlot(SlotHeader* slot);
    void ReturnSlot(SlotHeader* slot);
    void RemoveChunk(std::size_t index);

    ChunkPointerArray allChunks_;   // owns the chunks, in order of creation
    ChunkPointerArray freeChunks_;  // chunks with a free slot, in the order they last became non-full
    int64_t blocksInUse_ = 0;
    mutable platform::Lock lock_;
};
