// The storage of one element tree: its elements, attributes, containers, pointer arrays and strings, carved
// out of large blocks and given back all at once. A package of a few megabytes has hundreds of thousands of
// elements, attributes, containers and strings; taking each from the heap and giving each back one by one
// cost more than reading the package.
//
// Everything a tree holds lives here, and nothing here is released on its own: an element, attribute or
// string that is removed, or a string that is set again, stays where it was until the whole storage is
// released, by the tree's root (CElement). No destructor of what the storage holds is ever run.
//
// Objects, strings and pointer arrays come from separate blocks, each taken the way the heap was asked for
// that kind before: object and string blocks through operator new (std::bad_alloc when refused, like `new
// CElement`), array blocks through the container-array allocation point (null when refused, so the
// container raises E_OUTOFMEMORY). An array too large to share a block gets one of its own, which goes back
// to the heap as soon as the array is outgrown, so a growing array wastes no more than a small one; a small
// outgrown array is taken by the next container that grows through its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace KelXmlDoc {

class CElement;

class TreeStorage {
public:
    TreeStorage() = default;
    ~TreeStorage() { Release(); }
    TreeStorage(const TreeStorage&) = delete;
    TreeStorage& operator=(const TreeStorage&) = delete;

    // A new T made from `arguments`, in this storage. Raises std::bad_alloc when no block can be had. Its
    // destructor never runs: what it holds is this storage's too, and goes when the storage is released.
    template <class T, class... Arguments>
    T* Create(Arguments&&... arguments) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "blocks are aligned for any ordinary object");
        void* room = objects_.Bump(sizeof(T), alignof(T));
        if (room == nullptr) room = AllocateObjectInNewBlock(sizeof(T), alignof(T));
        return new (room) T(std::forward<Arguments>(arguments)...);
    }

    // Room for a pointer array of `bytes`, aligned for pointers; null when the heap refuses. An array of a
    // size that an outgrown one had is that one again.
    void* AllocateArray(std::size_t bytes) {
        if (bytes <= kLargeArrayBytes) {
            const int sizeClass = SizeClassOf(bytes);
            if (sizeClass >= 0 && freeArrays_[sizeClass] != nullptr) {
                FreeArrayLink* reused = freeArrays_[sizeClass];
                freeArrays_[sizeClass] = reused->next;
                return reused;
            }
            void* room = arrays_.Bump(bytes, alignof(std::uintptr_t));
            if (room != nullptr) return room;
        }
        return AllocateArrayInNewBlock(bytes);
    }

    // Room for `count` UTF-16 units and a NUL after them, uninitialised. Raises std::bad_alloc when no block
    // can be had, as a string's own storage would.
    char16_t* AllocateUnits(std::size_t count) {
        if (count >= SIZE_MAX / sizeof(char16_t) - kHeaderBytes) throw std::bad_alloc();
        const std::size_t bytes = (count + 1) * sizeof(char16_t);
        void* room = units_.Bump(bytes, alignof(char16_t));
        if (room == nullptr) room = AllocateUnitsInNewBlock(bytes);
        return static_cast<char16_t*>(room);
    }

    // After AllocateUnits(reserved) returned `units` and nothing else was taken since, gives back the room
    // past `used` units and their NUL (used <= reserved): a decoder reserves the most it may write.
    void TrimUnits(char16_t* units, std::size_t reserved, std::size_t used) {
        if (reinterpret_cast<unsigned char*>(units + reserved + 1) == units_.next) {
            units_.next = reinterpret_cast<unsigned char*>(units + used + 1);
        }
    }

    // Takes a heap block (released with std::free) that the tree's strings may refer into: a text read
    // into the tree decodes its strings over its own units. One at a time; it goes with the other blocks.
    void Keep(void* heapBlock) {
        std::free(kept_);
        kept_ = heapBlock;
    }

    // An array of `bytes` from AllocateArray that is no longer used. A small one waits for the next array
    // of its size: containers grow by doubling, so each outgrown array fits the next container that grows
    // through the same size.
    void FreeArray(void* array, std::size_t bytes) {
        if (array == nullptr) return;
        if (bytes > kLargeArrayBytes) {
            FreeLargeArray(array);
            return;
        }
        const int sizeClass = SizeClassOf(bytes);
        if (sizeClass < 0) return;
        auto* link = static_cast<FreeArrayLink*>(array);
        link->next = freeArrays_[sizeClass];
        freeArrays_[sizeClass] = link;
    }

    // Gives every block back; nothing the storage handed out may be used afterwards. The storage can be
    // used again.
    void Release();

    // The element that owns this storage: the root of the tree it holds.
    const CElement* root = nullptr;

private:
    // Arrays above this size get a block of their own.
    static constexpr std::size_t kLargeArrayBytes = 16 * 1024;
    // Blocks start small, so a small package costs little, and double up to a size that keeps the heap calls
    // of a large package few.
    static constexpr std::size_t kFirstBlockBytes = 4 * 1024;
    static constexpr std::size_t kLargestBlockBytes = 1024 * 1024;

    // The arrays of a size class hold 2^k pointers; other sizes are never reused.
    static constexpr int kSizeClasses = 12;  // up to kLargeArrayBytes
    static int SizeClassOf(std::size_t bytes) {
        const std::size_t slots = bytes / sizeof(std::uintptr_t);
        if (slots == 0 || bytes % sizeof(std::uintptr_t) != 0 || (slots & (slots - 1)) != 0) return -1;
        const int sizeClass = __builtin_ctzll(static_cast<unsigned long long>(slots));
        return sizeClass < kSizeClasses ? sizeClass : -1;
    }
    struct FreeArrayLink {
        FreeArrayLink* next;
    };

    // Every block begins with this; the room after it starts at a multiple of max_align_t.
    struct BlockHeader {
        BlockHeader* previous;
        BlockHeader* next;  // used only by large array blocks, which leave the list one by one
    };
    static constexpr std::size_t kHeaderBytes =
        (sizeof(BlockHeader) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

    // The room left in the newest block of one kind.
    struct Region {
        unsigned char* next = nullptr;
        unsigned char* end = nullptr;
        BlockHeader* newest = nullptr;  // the blocks, newest first through `previous`
        std::size_t nextBlockBytes = kFirstBlockBytes;

        void* Bump(std::size_t bytes, std::size_t alignment) {
            const std::uintptr_t at =
                (reinterpret_cast<std::uintptr_t>(next) + (alignment - 1)) & ~std::uintptr_t(alignment - 1);
            const std::uintptr_t limit = reinterpret_cast<std::uintptr_t>(end);
            if (next == nullptr || at > limit || limit - at < bytes) return nullptr;
            next = reinterpret_cast<unsigned char*>(at + bytes);
            return reinterpret_cast<void*>(at);
        }
        // The size of the next shared block that holds `bytes` after its header, and doubles the one after.
        std::size_t TakeBlockSize(std::size_t bytes);
        void Adopt(BlockHeader* block, std::size_t blockBytes);
    };

    void* AllocateObjectInNewBlock(std::size_t bytes, std::size_t alignment);
    void* AllocateArrayInNewBlock(std::size_t bytes);
    void* AllocateUnitsInNewBlock(std::size_t bytes);
    void FreeLargeArray(void* array);

    Region objects_;
    Region arrays_;
    Region units_;  // the names, texts and values of the tree
    BlockHeader* largeArrays_ = nullptr;  // the newest large array block, linked both ways
    void* kept_ = nullptr;
    FreeArrayLink* freeArrays_[kSizeClasses] = {};
};

}  // namespace KelXmlDoc
