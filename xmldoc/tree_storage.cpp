// The storage blocks of one element tree: new blocks as the old ones fill, large arrays on their own, and the
// release of everything at once.
#include "xmldoc/tree_storage.h"

#include "platform/heap.h"

namespace KelXmlDoc {

// The size returned is the current nextBlockBytes, which then doubles: 4096, 8192 and so on up to
// 1048576, reached after eight doublings and kept from then on.
std::size_t TreeStorage::Region::TakeBlockSize(std::size_t bytes) {
    std::size_t blockBytes = nextBlockBytes;
    if (nextBlockBytes < kLargestBlockBytes) nextBlockBytes *= 2;
    // An object larger than a block gets a block of its own size (none of the tree's objects is).
    if (bytes > blockBytes - kHeaderBytes) blockBytes = kHeaderBytes + bytes;
    return blockBytes;
}

// Pushes the block onto the region's newest-first list and makes its room the bump range; whatever
// the previous block had left is never used.
void TreeStorage::Region::Adopt(BlockHeader* block, std::size_t blockBytes) {
    block->previous = newest;
    block->next = nullptr;
    newest = block;
    next = reinterpret_cast<unsigned char*>(block) + kHeaderBytes;
    end = reinterpret_cast<unsigned char*>(block) + blockBytes;
}

void* TreeStorage::AllocateObjectInNewBlock(std::size_t bytes, std::size_t alignment) {
    // Adding the alignment means the Bump into the fresh block cannot fall short, whatever padding
    // it adds.
    const std::size_t blockBytes = objects_.TakeBlockSize(bytes + alignment);
    // operator new raises std::bad_alloc when refused, so no null check is needed here.
    objects_.Adopt(static_cast<BlockHeader*>(::operator new(blockBytes)), blockBytes);
    return objects_.Bump(bytes, alignment);
}

void* TreeStorage::AllocateUnitsInNewBlock(std::size_t bytes) {
    const std::size_t blockBytes = units_.TakeBlockSize(bytes + alignof(char16_t));
    units_.Adopt(static_cast<BlockHeader*>(::operator new(blockBytes)), blockBytes);
    return units_.Bump(bytes, alignof(char16_t));
}

void* TreeStorage::AllocateArrayInNewBlock(std::size_t bytes) {
    // Large arrays are kept on a separate two-way list, so FreeLargeArray can unlink any one of
    // them without walking the list.
    if (bytes > kLargeArrayBytes) {
        // Refuses sizes whose header would overflow, returning null just as a refused heap would.
        if (bytes > SIZE_MAX - kHeaderBytes) return nullptr;
        auto* block = static_cast<BlockHeader*>(
            platform::AllocateHeapBlock(kHeaderBytes + bytes, platform::AllocationPoint::ContainerArray));
        if (block == nullptr) return nullptr;
        block->previous = nullptr;
        block->next = largeArrays_;
        if (largeArrays_ != nullptr) largeArrays_->previous = block;
        largeArrays_ = block;
        return reinterpret_cast<unsigned char*>(block) + kHeaderBytes;
    }
    const std::size_t blockBytes = arrays_.TakeBlockSize(bytes + alignof(std::uintptr_t));
    auto* block = static_cast<BlockHeader*>(
        platform::AllocateHeapBlock(blockBytes, platform::AllocationPoint::ContainerArray));
    if (block == nullptr) return nullptr;
    arrays_.Adopt(block, blockBytes);
    return arrays_.Bump(bytes, alignof(std::uintptr_t));
}

void TreeStorage::FreeLargeArray(void* array) {
    // The header sits kHeaderBytes before the room that AllocateArrayInNewBlock handed out for a
    // large array.
    auto* block = reinterpret_cast<BlockHeader*>(static_cast<unsigned char*>(array) - kHeaderBytes);
    if (block->previous != nullptr) block->previous->next = block->next;
    if (block->next != nullptr) block->next->previous = block->previous;
    if (largeArrays_ == block) largeArrays_ = block->next;
    std::free(block);
}

void TreeStorage::Release() {
    // Each region's list is walked from newest through previous; blocks from operator new go back
    // through operator delete, array blocks through std::free.
    while (objects_.newest != nullptr) {
        BlockHeader* block = objects_.newest;
        objects_.newest = block->previous;
        ::operator delete(block);
    }
    while (units_.newest != nullptr) {
        BlockHeader* block = units_.newest;
        units_.newest = block->previous;
        ::operator delete(block);
    }
    while (arrays_.newest != nullptr) {
        BlockHeader* block = arrays_.newest;
        arrays_.newest = block->previous;
        std::free(block);
    }
    // The large-array list has its head at the newest block, so it is walked through next.
    while (largeArrays_ != nullptr) {
        BlockHeader* block = largeArrays_;
        largeArrays_ = block->next;
        std::free(block);
    }
    std::free(kept_);
    kept_ = nullptr;
    // A fresh Region restarts nextBlockBytes at kFirstBlockBytes, so a reused storage starts small
    // again.
    objects_ = Region();
    arrays_ = Region();
    units_ = Region();
    // The free lists point into the array blocks just freed; leaving them set would let
    // AllocateArray hand out released memory.
    for (FreeArrayLink*& list : freeArrays_) list = nullptr;
}

}  // namespace KelXmlDoc
