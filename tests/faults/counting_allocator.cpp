// Replacement global operator new and delete for the fault-sweeping test program only. Each allocation asks
// the library's failure countdown first (platform/allocation_faults.h), so with one counter the n-th
// allocation fails whether it is an object, a string, a vector or one of the library's own heap blocks.
// malloc and free underneath, so the sanitizers still see every block; each block carries its size in a
// small prefix, so that the bytes held can be counted too.
#include "tests/faults/counting_allocator.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/allocation_faults.h"

namespace {

std::atomic<long> g_liveBlocks{0};
std::atomic<std::size_t> g_liveBytes{0};
std::atomic<std::size_t> g_peakBytes{0};

// Room for the size that keeps the block after it aligned for anything.
constexpr std::size_t kPrefix = alignof(std::max_align_t);

void* TryAllocate(std::size_t bytes) noexcept {
    if (platform::AllocationMustFail(platform::AllocationPoint::Object)) return nullptr;
    if (bytes > static_cast<std::size_t>(-1) - kPrefix) return nullptr;
    // A request for 0 bytes still gets a distinct block.
    auto* block = static_cast<unsigned char*>(std::malloc(kPrefix + (bytes == 0 ? 1 : bytes)));
    if (block == nullptr) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = bytes;
    g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
    const std::size_t live = g_liveBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::size_t peak = g_peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return block + kPrefix;
}

void* Allocate(std::size_t bytes) {
    void* block = TryAllocate(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void Release(void* pointer) noexcept {
    if (pointer == nullptr) return;
    unsigned char* block = static_cast<unsigned char*>(pointer) - kPrefix;
    g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    g_liveBytes.fetch_sub(*reinterpret_cast<std::size_t*>(block), std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

namespace testing_support {

long LiveObjectBlocks() { return g_liveBlocks.load(std::memory_order_relaxed); }

std::size_t LiveObjectBytes() { return g_liveBytes.load(std::memory_order_relaxed); }

void ResetPeakObjectBytes() { g_peakBytes.store(LiveObjectBytes(), std::memory_order_relaxed); }

std::size_t PeakObjectBytes() { return g_peakBytes.load(std::memory_order_relaxed); }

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
