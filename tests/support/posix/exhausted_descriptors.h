// Every file descriptor of the process in use for one scope, as in a host that leaks them: the soft limit is
// lowered (to at most 64) and the free descriptors below it are taken, so that the next open fails with
// EMFILE. Limit and descriptors are given back when the scope ends.
#pragma once

#include <sys/resource.h>

#include <vector>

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

}  // namespace testing_support
