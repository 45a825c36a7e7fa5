// Allocation-failure injection: one countdown that every allocation point of the library consults (and the
// counting operator new of the fault-sweeping test program), so a test can make the n-th allocation from
// now fail, whatever its kind, and see that the failure leaves cleanly. Disarmed, which is the only state a
// host ever sees, it costs an allocation one relaxed load and a branch that is never taken.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// The kinds of allocation a load makes; a test uses them to tell which failure it caused.
enum class AllocationPoint : uint8_t {
    Object,          // operator new: elements, containers, strings, vectors, the stream reader's buffer
    ParseTree,       // a record or string of the XML parse tree
    TextBuffer,      // the text reader's content buffer or converted text
    ContainerArray,  // the pointer array of an element's children or attributes
    PoolChunk,       // a chunk of a stream reader's pool
    PoolChunkList,   // the storage of one of the pool's two chunk lists
};

// For tests. With n > 0, the n-th allocation from now fails and the countdown disarms itself; 0 disarms it.
// Either forgets the failure recorded by an earlier countdown. Not for use while other threads allocate.
void SetAllocationFailureCountdown(long n);

// True when the countdown made an allocation fail since it was last set; its kind goes to `point`.
bool InjectedAllocationFailure(AllocationPoint* point);

namespace detail {
extern std::atomic<long> g_allocationFailureCountdown;
bool CountDownAllocation(AllocationPoint point);
}  // namespace detail

// Asked by every allocation point: true when this allocation must fail.
inline bool AllocationMustFail(AllocationPoint point) {
    return detail::g_allocationFailureCountdown.load(std::memory_order_relaxed) > 0 &&
           detail::CountDownAllocation(point);
}

}  // namespace platform
