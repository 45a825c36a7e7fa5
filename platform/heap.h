// The library's door to the general heap for its raw blocks: malloc and calloc, each request an allocation
// point that a test can make fail (platform/allocation_faults.h). Blocks are released with std::free.
#pragma once

#include <cstddef>
#include <cstdlib>

#include "platform/allocation_faults.h"

namespace platform {

// Uninitialised bytes, or null when the heap (or an armed test) refuses.
inline void* AllocateHeapBlock(std::size_t bytes, AllocationPoint point) {
    return AllocationMustFail(point) ? nullptr : std::malloc(bytes);
}

// Zero-filled bytes, or null when the heap (or an armed test) refuses.
inline void* AllocateZeroedHeapBlock(std::size_t bytes, AllocationPoint point) {
    return AllocationMustFail(point) ? nullptr : std::calloc(bytes, 1);
}

}  // namespace platform
