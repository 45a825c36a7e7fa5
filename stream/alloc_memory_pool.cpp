// The pooled block allocator: chunk choice, slot search with the per-row free counts and the hint, chunk
// creation, and the bookkeeping of taking and returning slots.
#include "stream/alloc_memory_pool.h"

#include <cstdlib>

#include "platform/heap.h"
#include "platform/hresult_error.h"

using memory_chunk::SlotAt;

CAllocMemoryPool::~CAllocMemoryPool() {
    platform::LockGuard guard(lock_);
    while (allChunks_.Count() > 0) RemoveChunk(allChunks_.Count() - 1);
}

void* CAllocMemoryPool::Alloc(uint32_t size) {
    if (size == 0) return nullptr;
    platform::LockGuard guard(lock_);
    SlotHeader* slot = FindFreeSlot(size);
    if (slot == nullptr) {
        CreateChunk(size, true, kWantedSlotsPerChunk);
        slot = FindFreeSlot(size);
        if (slot == nullptr) return nullptr;
    }
    return TakeSlot(slot);
}

void CAllocMemoryPool::Free(void* block) {
    if (block == nullptr) return;
    platform::LockGuard guard(lock_);
    ReturnSlot(memory_chunk::SlotOfBlock(block));
}

// Compares against the size as asked, not raised to the granularity; among equal slot sizes the earliest
// listed chunk wins, so a chunk that just got a slot back is tried after older ones.
MemoryChunk* CAllocMemoryPool::ChooseChunk(uint32_t size) const {
    MemoryChunk* chosen = nullptr;
    for (std::size_t i = 0; i < freeChunks_.Count(); ++i) {
        MemoryChunk* chunk = freeChunks_.At(i);
        if (chunk->freeCount == 0 || chunk->slotSize < size) continue;
        if (chosen == nullptr || chunk->slotSize < chosen->slotSize) chosen = chunk;
    }
    return chosen;
}

SlotHeader* CAllocMemoryPool::FindFreeSlot(uint32_t size) const {
    MemoryChunk* chunk = ChooseChunk(size);
    if (chunk == nullptr) return nullptr;

    // The row free counts let full rows be skipped by looking at one slot each.
    uint32_t row = chunk->hintRow;
    if (SlotAt(chunk, row, 0)->rowFreeCount == 0) {
        row = 0;
        while (row < chunk->rows && SlotAt(chunk, row, 0)->rowFreeCount == 0) ++row;
        if (row == chunk->rows) return nullptr;
    }
    // From the hint column to the end, then wrap around to the columns before it.
    for (uint32_t step = 0; step < chunk->columns; ++step) {
        const uint32_t column = (chunk->hintColumn + step) % chunk->columns;
        SlotHeader* slot = SlotAt(chunk, row, column);
        if (slot->inUse == 0) return slot;
    }
    return nullptr;
}

MemoryChunk* CAllocMemoryPool::CreateChunk(uint32_t size, bool align, uint32_t wanted) {
    const uint64_t slotSize = align ? SlotSizeFor(size) : size;
    // A size near 4 GiB rounds past what the header's 32-bit field can hold: no heap could serve it anyway.
    if (slotSize > UINT32_MAX) throw HResultError(hresult::kOutOfMemory);

    if (wanted == 0 || wanted > memory_chunk::kMaxSide * memory_chunk::kMaxSide) {
        throw HResultError(hresult::kInvalidArg);
    }
    const uint32_t side = memory_chunk::SideForSlotCount(wanted);
    const uint32_t slotCount = side * side;

    const uint64_t bytes = memory_chunk::ChunkByteSize(slotCount, static_cast<uint32_t>(slotSize));
    if (bytes > SIZE_MAX) throw HResultError(hresult::kOutOfMemory);

    // Room in both lists first, so that once the chunk exists nothing can fail: it is never lost, and Free
    // never has to grow the free list (which holds at most every chunk).
    allChunks_.Reserve(allChunks_.Count() + 1);
    freeChunks_.Reserve(allChunks_.Count() + 1);

    auto* chunk = static_cast<MemoryChunk*>(
        platform::AllocateHeapBlock(static_cast<std::size_t>(bytes), platform::AllocationPoint::PoolChunk));
    if (chunk == nullptr) throw HResultError(hresult::kOutOfMemory);

    chunk->slotCount = slotCount;
    chunk->slotSize = static_cast<uint32_t>(slotSize);
    chunk->freeCount = slotCount;
    chunk->rows = side;
    chunk->columns = side;
    chunk->hintRow = 0;
    chunk->hintColumn = 0;
    for (uint32_t r = 0; r < side; ++r) {
        for (uint32_t c = 0; c < side; ++c) {
            SlotHeader* slot = SlotAt(chunk, r, c);
            slot->inUse = 0;
            slot->row = static_cast<uint8_t>(r);
            slot->column = static_cast<uint8_t>(c);
            slot->rowFreeCount = c == 0 ? static_cast<uint8_t>(side) : 0;
            slot->chunk = chunk;
        }
    }

    allChunks_.Append(chunk);
    freeChunks_.Append(chunk);
    return chunk;
}

void* CAllocMemoryPool::TakeSlot(SlotHeader* slot) {
    MemoryChunk* chunk = slot->chunk;
    ++blocksInUse_;
    slot->inUse = 1;
    --chunk->freeCount;
    --SlotAt(chunk, slot->row, 0)->rowFreeCount;
    chunk->hintRow = slot->row;
    chunk->hintColumn = slot->column;
    if (chunk->freeCount == 0) {
        const std::size_t index = freeChunks_.IndexOf(chunk);
        if (index != ChunkPointerArray::kNotFound) freeChunks_.RemoveAt(index);
    }
    return memory_chunk::BlockOf(slot);
}

// The hint moves to the slot just returned, so the next request choosing this chunk gets it back first.
void CAllocMemoryPool::ReturnSlot(SlotHeader* slot) {
    MemoryChunk* chunk = slot->chunk;
    --blocksInUse_;
    slot->inUse = 0;
    ++chunk->freeCount;
    ++SlotAt(chunk, slot->row, 0)->rowFreeCount;
    chunk->hintRow = slot->row;
    chunk->hintColumn = slot->column;
    if (chunk->freeCount == 1 && freeChunks_.IndexOf(chunk) == ChunkPointerArray::kNotFound) {
        freeChunks_.Append(chunk);  // cannot fail: CreateChunk reserved room for every chunk
    }
}

void CAllocMemoryPool::RemoveChunk(std::size_t index) {
    MemoryChunk* chunk = allChunks_.At(index);
    const std::size_t freeIndex = freeChunks_.IndexOf(chunk);
    if (freeIndex != ChunkPointerArray::kNotFound) freeChunks_.RemoveAt(freeIndex);
    std::free(chunk);
    allChunks_.RemoveAt(index);
}
