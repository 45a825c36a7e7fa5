// ExhaustedDescriptors: setrlimit(RLIMIT_NOFILE) and /dev/null opened until the system says EMFILE.
#include "tests/support/posix/exhausted_descriptors.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

// Part of UndefinedBehaviorSanitizer's runtime where a program has it; elsewhere null.
extern "C" void __ubsan_handle_dynamic_type_cache_miss() __attribute__((weak));

namespace testing_support {

bool TypeChecksNeedDescriptors() { return __ubsan_handle_dynamic_type_cache_miss != nullptr; }

namespace {
// Low enough that filling the table is quick, high enough for what the process already has open.
constexpr rlim_t kLoweredLimit = 64;
}  // namespace

ExhaustedDescriptors::ExhaustedDescriptors() {
    if (getrlimit(RLIMIT_NOFILE, &saved_) != 0) return;
    if (saved_.rlim_cur > kLoweredLimit) {
        rlimit lowered = saved_;
        lowered.rlim_cur = kLoweredLimit;
        if (setrlimit(RLIMIT_NOFILE, &lowered) != 0) return;
        limitLowered_ = true;
    }
    // Bounded by the limit: past it every open fails.
    for (rlim_t attempt = 0; attempt <= kLoweredLimit; ++attempt) {
        const int descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (descriptor == -1) {
            exhausted_ = errno == EMFILE;
            return;
        }
        taken_.push_back(descriptor);
    }
}

ExhaustedDescriptors::~ExhaustedDescriptors() {
    for (int descriptor : taken_) close(descriptor);
    if (limitLowered_) setrlimit(RLIMIT_NOFILE, &saved_);
}

}  // namespace testing_support
