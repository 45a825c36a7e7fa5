// A plain growable pointer array with HRESULT failures, for the pool's chunk lists.
#include "stream/chunk_pointer_array.h"

#include <cstdlib>
#include <cstring>

#include "platform/heap.h"
#include "platform/hresult_error.h"

// Frees only the pointer array itself; the chunks it points to belong to the pool, which frees
// them in RemoveChunk.
ChunkPointerArray::~ChunkPointerArray() { std::free(items_); }

MemoryChunk* ChunkPointerArray::At(std::size_t index) const {
    if (index >= count_) throw HResultError(hresult::kInvalidArg);
    return items_[index];
}

// Growth happens before the write, so when Reserve throws, both count_ and items_ are left as they
// were.
void ChunkPointerArray::Append(MemoryChunk* chunk) {
    if (count_ == capacity_) Reserve(count_ + 1);
    items_[count_++] = chunk;
}

void ChunkPointerArray::Reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    // Doubling keeps a run of appends linear in total copying.
    constexpr std::size_t kFirstCapacity = 4;
    // Half the byte limit means grown * sizeof(MemoryChunk*) can never overflow, even after
    // capacity_ is doubled. Example: from 0 the capacity goes to 4, and Reserve(5) on 4 gives 8.
    constexpr std::size_t kMaxCapacity = SIZE_MAX / sizeof(MemoryChunk*) / 2;
    if (capacity > kMaxCapacity) throw HResultError(hresult::kOutOfMemory);
    std::size_t grown = capacity_ == 0 ? kFirstCapacity : capacity_ * 2;
    if (grown < capacity) grown = capacity;
    void* storage =
        platform::AllocateHeapBlock(grown * sizeof(MemoryChunk*), platform::AllocationPoint::PoolChunkList);
    if (storage == nullptr) throw HResultError(hresult::kOutOfMemory);
    // The old entries are copied before the old storage is freed. If the allocation above fails,
    // items_ is still whole.
    if (count_ > 0) std::memcpy(storage, items_, count_ * sizeof(MemoryChunk*));
    std::free(items_);
    items_ = static_cast<MemoryChunk**>(storage);
    capacity_ = grown;
}

void ChunkPointerArray::RemoveAt(std::size_t index) {
    if (index >= count_) throw HResultError(hresult::kInvalidArg);
    // memmove, as source and destination overlap; removing the last entry moves zero bytes.
    std::memmove(items_ + index, items_ + index + 1, (count_ - index - 1) * sizeof(MemoryChunk*));
    --count_;
}

// A linear scan, so the cost grows with the number of chunks.
std::size_t ChunkPointerArray::IndexOf(const MemoryChunk* chunk) const {
    for (std::size_t i = 0; i < count_; ++i) {
        if (items_[i] == chunk) return i;
    }
    return kNotFound;
}
