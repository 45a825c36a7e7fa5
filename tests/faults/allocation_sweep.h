// Runs a piece of work with one chosen allocation failing, and says what came out of it, so that a sweep can
// fail the 1st, 2nd, 3rd, ... allocation of an operation in turn until the operation makes no more.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/allocation_faults.h"

namespace testing_support {

struct InjectedRun {
    bool injected = false;  // the countdown reached its allocation: the work made at least n allocations
    platform::AllocationPoint point = platform::AllocationPoint::Object;  // the kind that failed, when injected
    std::exception_ptr failure;  // what left the work; null when it returned
};

// Runs `work` with the n-th allocation from now failing and catches whatever leaves it. The countdown is
// disarmed before this returns, so the caller's checks may allocate freely.
InjectedRun RunWithAllocationFailure(long n, const std::function<void()>& work);

// "none", "std::bad_alloc", "HResultError 0x8007000E" (any code), or "other: <what>".
std::string DescribeFailure(const std::exception_ptr& failure);

// How CDocument::Load reports a failed allocation of the kind: "none" for the text reader's own buffers
// (Load returns false with a message, as for a body too large to hold), "std::bad_alloc" for objects and
// the parse tree, "HResultError 0x8007000E" for storage (container arrays, pool chunks and chunk lists).
std::string PromisedLoadFailure(platform::AllocationPoint point);

// The kind's name, for assertion messages.
const char* AllocationPointName(platform::AllocationPoint point);

}  // namespace testing_support
