// The parser's allocation function, with the failure countdown that makes out-of-memory paths testable.
#include "xmlparser/xml_alloc.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {
// Relaxed atomic: disarmed it costs one plain load per allocation, and parses on other threads may read it.
std::atomic<long> failureCountdown{0};

bool AllocationMustFail() {
    long left = failureCountdown.load(std::memory_order_relaxed);
    while (left > 0) {
        if (failureCountdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) return left == 1;
    }
    return false;
}
}  // namespace

void* AllocateXmlBlock(std::size_t bytes) {
    if (AllocationMustFail()) return nullptr;
    return std::malloc(bytes);
}

char16_t* AllocateXmlString(std::size_t length) {
    if (length >= SIZE_MAX / sizeof(char16_t)) return nullptr;
    return static_cast<char16_t*>(AllocateXmlBlock((length + 1) * sizeof(char16_t)));
}

void SetXmlAllocFailureCountdown(long n) {
    failureCountdown.store(n > 0 ? n : 0, std::memory_order_relaxed);
}
