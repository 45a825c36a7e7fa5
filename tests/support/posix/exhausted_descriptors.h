// Every file descriptor of the process in use for one scope, as in a host that leaks them: the soft limit is
// lowered (to at most 64) and the free descriptors below it are taken, so that the next open fails with
// EMFILE. Limit and descriptors are given back when the scope ends.
#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <exception>
#include <vector>

#include "platform/hresult_error.h"

namespace testing_support {

class ExhaustedDescriptors {
public:
    ExhaustedDescriptors();
    ~ExhaustedDescriptors();
    ExhaustedDescriptors(const ExhaustedDescriptors&) = delete;
    ExhaustedDescriptors& operator=(const ExhaustedDescriptors&) = delete;

    // True once no descriptor is left.
    bool Exhausted() const { return exhausted_; }

private:
    rlimit saved_{};
    bool limitLowered_ = false;
    bool exhausted_ = false;
    std::vector<int> taken_;
};

// True where UndefinedBehaviorSanitizer checks the dynamic type of objects: it does so through a pipe, and
// with no descriptor for one it reports every polymorphic object it meets (an exception being made, say) as
// one of the wrong type. Code that makes such objects cannot run without descriptors there.
bool TypeChecksNeedDescriptors();

// Runs `call` with every descriptor in use and returns what it raised (null for nothing), to be looked at once
// the descriptors are back: UndefinedBehaviorSanitizer checks an object's type through a pipe, and with no
// descriptor for one it takes every object for one of the wrong type. `*exhausted` says whether none was left.
template <class Call>
std::exception_ptr RaisedWithoutDescriptors(Call call, bool* exhausted) {
    const ExhaustedDescriptors descriptors;
    *exhausted = descriptors.Exhausted();
    try {
        call();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The HRESULT of a raised HResultError; 0 for nothing raised or anything else.
inline int32_t HResultOf(const std::exception_ptr& failure) {
    if (!failure) return 0;
    try {
        std::rethrow_exception(failure);
    } catch (const HResultError& error) {
        return error.Code();
    } catch (...) {
        return 0;
    }
}

}  // namespace testing_support
