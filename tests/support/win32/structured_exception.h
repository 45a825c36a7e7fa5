// Observes a structured exception (RaiseException) the way a host that is not a MinGW program would see
// one leaving the library: by its code and flags, not as a C++ exception.
#pragma once

#include <cstdint>
#include <functional>

namespace testing_support {

struct RaisedException {
    bool raised = false;
    uint32_t code = 0;
    bool noncontinuable = false;
};

// Runs `work` on a thread of its own and waits for it. A structured exception raised on that thread is
// recorded by a vectored handler, which sees it before any frame handler, C++ ones included; since the
// raise may not be continued, that thread then ends where it stands, and its frames are not unwound.
// MinGW-w64 throws C++ exceptions with RaiseException too, so `work` must not throw, even internally.
RaisedException RunWatchingForStructuredException(const std::function<void()>& work);

}  // namespace testing_support
