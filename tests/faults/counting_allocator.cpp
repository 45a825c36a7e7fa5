// Replacement global operator new and delete for the fault-sweeping test program only. Each allocation asks
// the library's failure countdown first (platform/allocation_faults.h), so with one counter the n-th
// allocation fails whether it is an object, a string, a vector or one of the library's own heap blocks.
// malloc and free underneath, so the sanitizers still see every block.
#include "tests/faults/counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/allocation_faults.h"

namespace {

std::atomic<long> g_liveBlocks{0};

void* TryAllocate(std::size_t bytes) noexcept {
    if (platform::AllocationMustFail(platform::AllocationPoint::Object)) return nullptr;
    // A request for 0 bytes still gets a distinct block.
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block != nullptr) g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void* Allocate(std::size_t bytes) {
    void* block = TryAllocate(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void Release(void* block) noexcept {
    if (block == nullptr) return;
    g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

namespace testing_support {

long LiveObjectBlocks() { return g_liveBlocks.load(std::memory_order_relaxed); }

}  // namespace testing_support

void* operator new(std::size_t bytes) { return Allocate(bytes); }
void* operator new[](std::size_t bytes) { return Allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return TryAllocate(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return TryAllocate(bytes); }

void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
