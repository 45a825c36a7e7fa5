// A failure leaves the DLL as a structured exception whose code is the HRESULT: a host built with
// another compiler cannot catch a MinGW C++ exception, but every Windows program can see this one.
#include "platform/host_boundary.h"

#include <exception>

#include "platform/win32/win32_support.h"

namespace platform {

void RaiseToHost(std::exception_ptr failure, int32_t hresult) {
    // Nothing after RaiseException runs, so the C++ exception is released before it.
    failure = nullptr;
    RaiseException(static_cast<DWORD>(hresult), EXCEPTION_NONCONTINUABLE, 0, nullptr);
    // A handler that tries to continue gets STATUS_NONCONTINUABLE_EXCEPTION instead; this is never reached.
    std::terminate();
}

}  // namespace platform
