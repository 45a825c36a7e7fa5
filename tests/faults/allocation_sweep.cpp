// Running work under an injected allocation failure, and naming what came out of it.
#include "tests/faults/allocation_sweep.h"

#include <cstdint>
#include <cstdio>
#include <new>

#include "platform/hresult_error.h"

namespace testing_support {

// Arms the countdown so the n-th allocation fails, runs the work, and keeps whatever exception
// leaves it; a run whose work made fewer than n allocations reports injected as false.
InjectedRun RunWithAllocationFailure(long n, const std::function<void()>& work) {
    InjectedRun run;
    platform::SetAllocationFailureCountdown(n);
    try {
        work();
    } catch (...) {
        // Taking the exception allocates nothing through operator new, so the countdown stays untouched.
        run.failure = std::current_exception();
    }
    // Asked before the reset below, so run.point names the allocation kind that failed in this
    // run.
    run.injected = platform::InjectedAllocationFailure(&run.point);
    // Reset to 0 so the checks the caller makes after this run allocate normally.
    platform::SetAllocationFailureCountdown(0);
    return run;
}

// Rethrows the stored exception to sort it by type; std::bad_alloc is caught before std::exception
// because it derives from it.
std::string DescribeFailure(const std::exception_ptr& failure) {
    if (!failure) return "none";
    try {
        std::rethrow_exception(failure);
    } catch (const HResultError& error) {
        char text[32];
        // Going through uint32_t prints a negative code as eight hex digits, e.g. 0x8007000E,
        // which with the prefix fits the 32-byte buffer.
        std::snprintf(text, sizeof text, "HResultError 0x%08X",
                      static_cast<unsigned>(static_cast<uint32_t>(error.Code())));
        return text;
    } catch (const std::bad_alloc&) {
        return "std::bad_alloc";
    } catch (const std::exception& error) {
        return std::string("other: ") + error.what();
    } catch (...) {
        return "other: not a std::exception";
    }
}

// The cases are grouped by how Load reports each kind; the final return covers a value outside the
// listed kinds.
std::string PromisedLoadFailure(platform::AllocationPoint point) {
    switch (point) {
        case platform::AllocationPoint::TextBuffer:
            return "none";
        case platform::AllocationPoint::Object:
        case platform::AllocationPoint::ParseTree:
            return "std::bad_alloc";
        case platform::AllocationPoint::ContainerArray:
        case platform::AllocationPoint::PoolChunk:
        case platform::AllocationPoint::PoolChunkList:
            return "HResultError 0x8007000E";
    }
    return "unknown";
}

const char* AllocationPointName(platform::AllocationPoint point) {
    switch (point) {
        case platform::AllocationPoint::Object: return "object";
        case platform::AllocationPoint::ParseTree: return "parse tree";
        case platform::AllocationPoint::TextBuffer: return "text buffer";
        case platform::AllocationPoint::ContainerArray: return "container array";
        case platform::AllocationPoint::PoolChunk: return "pool chunk";
        case platform::AllocationPoint::PoolChunkList: return "pool chunk list";
    }
    return "unknown";
}

}  // namespace testing_support
