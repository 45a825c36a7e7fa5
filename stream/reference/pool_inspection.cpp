// The pool's chunks and slots as the tests and the fuzz target look at them.
#include "stream/reference/pool_inspection.h"

#include <algorithm>
#include <functional>
#include <utility>

using memory_chunk::SlotAt;

// Every query takes the pool's lock, so it sees no Alloc or Free half done.
int64_t PoolInspection::BlocksInUse() const {
    platform::LockGuard guard(pool_.lock_);
    return pool_.blocksInUse_;
}

std::size_t PoolInspection::ChunkCount() const {
    platform::LockGuard guard(pool_.lock_);
    return pool_.allChunks_.Count();
}

// Gives each free-list entry's creation index, in free-list order.
std::vector<std::size_t> PoolInspection::FreeChunkOrder() const {
    platform::LockGuard guard(pool_.lock_);
    // Each chunk's creation index is looked up among the chunks sorted by address, so that a fuzz target
    // asking after every operation pays n log n for a long list rather than n squared.
    using Place = std::pair<const MemoryChunk*, std::size_t>;
    // std::less gives a total order on pointers to unrelated objects, which the built-in < does
    // not promise.
    const auto byAddress = [](const Place& a, const Place& b) {
        return std::less<const MemoryChunk*>()(a.first, b.first);
    };
    std::vector<Place> places;
    places.reserve(pool_.allChunks_.Count());
    for (std::size_t i = 0; i < pool_.allChunks_.Count(); ++i) places.emplace_back(pool_.allChunks_.At(i), i);
    std::sort(places.begin(), places.end(), byAddress);
    std::vector<std::size_t> order;
    order.reserve(pool_.freeChunks_.Count());
    for (std::size_t i = 0; i < pool_.freeChunks_.Count(); ++i) {
        // The comparator ignores the 0. Dereferencing the result relies on every free chunk also
        // being in allChunks_: CreateChunk appends to both lists and RemoveChunk drops from both.
        const Place wanted{pool_.freeChunks_.At(i), 0};
        order.push_back(std::lower_bound(places.begin(), places.end(), wanted, byAddress)->second);
    }
    return order;
}

std::size_t PoolInspection::FreeChunkCount() const {
    platform::LockGuard guard(pool_.lock_);
    return pool_.freeChunks_.Count();
}

// Counts occurrences rather than checking presence, so a chunk listed twice shows as 2.
std::size_t PoolInspection::TimesOffered(std::size_t chunk) const {
    platform::LockGuard guard(pool_.lock_);
    const MemoryChunk* found = pool_.allChunks_.At(chunk);
    std::size_t times = 0;
    for (std::size_t i = 0; i < pool_.freeChunks_.Count(); ++i) times += pool_.freeChunks_.At(i) == found ? 1 : 0;
    return times;
}

uint32_t PoolInspection::ChunkSlotSize(std::size_t chunk) const {
    platform::LockGuard guard(pool_.lock_);
    return pool_.allChunks_.At(chunk)->slotSize;
}

// The size is recomputed from the header with the same formula CreateChunk allocated with.
uint64_t PoolInspection::ChunkBytes(std::size_t chunk) const {
    platform::LockGuard guard(pool_.lock_);
    const MemoryChunk* found = pool_.allChunks_.At(chunk);
    return memory_chunk::ChunkByteSize(found->slotCount, found->slotSize);
}

// Reads the slot header just before the block. The chunk index is kNotFound when the header's
// chunk is not in allChunks_.
PoolInspection::BlockPlace PoolInspection::PlaceOf(const void* block) const {
    platform::LockGuard guard(pool_.lock_);
    const SlotHeader* slot = memory_chunk::SlotOfBlock(block);
    return BlockPlace{pool_.allChunks_.IndexOf(slot->chunk), slot->row, slot->column};
}

// Recounts from the slots themselves. Since TakeSlot and ReturnSlot change freeCount and the row
// count together, a consistent chunk has freeSlots, freeCount and rowFreeTotal all equal.
PoolInspection::ChunkTally PoolInspection::TallyOf(std::size_t chunk) const {
    platform::LockGuard guard(pool_.lock_);
    MemoryChunk* found = pool_.allChunks_.At(chunk);
    ChunkTally tally{found->slotCount, found->freeCount, 0, 0};
    for (uint32_t row = 0; row < found->rows; ++row) {
        tally.rowFreeTotal += SlotAt(found, row, 0)->rowFreeCount;
        for (uint32_t column = 0; column < found->columns; ++column) {
            if (SlotAt(found, row, column)->inUse == 0) ++tally.freeSlots;
        }
    }
    return tally;
}
