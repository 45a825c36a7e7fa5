// On POSIX a C++ host can catch the library's own exceptions, so a failure leaves exactly as raised.
#include "platform/host_boundary.h"

#include "platform/hresult_error.h"

namespace platform {

void RaiseToHost(std::exception_ptr failure, int32_t hresult) {
    // Rethrowing a null exception_ptr is undefined; the code alone then still tells the host what failed.
    if (!failure) throw HResultError(hresult);
    std::rethrow_exception(failure);
}

}  // namespace platform
