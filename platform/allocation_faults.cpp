// The allocation-failure countdown shared by every allocation point: armed only by tests.
#include "platform/allocation_faults.h"

namespace platform {

namespace detail {
// Relaxed atomics: disarmed, a check is one plain load, and loads on other threads may read it safely.
std::atomic<long> g_allocationFailureCountdown{0};
}  // namespace detail

namespace {
std::atomic<bool> g_failureInjected{false};
std::atomic<AllocationPoint> g_failedPoint{AllocationPoint::Object};
}  // namespace

void SetAllocationFailureCountdown(long n) {
    g_failureInjected.store(false, std::memory_order_relaxed);
    detail::g_allocationFailureCountdown.store(n > 0 ? n : 0, std::memory_order_relaxed);
}

bool InjectedAllocationFailure(AllocationPoint* point) {
    if (!g_failureInjected.load(std::memory_order_relaxed)) return false;
    if (point != nullptr) *point = g_failedPoint.load(std::memory_order_relaxed);
    return true;
}

bool detail::CountDownAllocation(AllocationPoint point) {
    long left = g_allocationFailureCountdown.load(std::memory_order_relaxed);
    while (left > 0) {
        if (g_allocationFailureCountdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
            if (left != 1) return false;
            g_failedPoint.store(point, std::memory_order_relaxed);
            g_failureInjected.store(true, std::memory_order_relaxed);
            return true;
        }
    }
    return false;
}

}  // namespace platform
