// How a failure leaves the export for the host. A C++ exception thrown by a MinGW-built DLL cannot be
// caught by a host built with another compiler, so on Windows it becomes a structured exception whose code
// is the HRESULT; elsewhere the original exception is rethrown unchanged.
#pragma once

#include <cstdint>
#include <exception>

namespace platform {

[[noreturn]] void RaiseToHost(std::exception_ptr failure, int32_t hresult);

}  // namespace platform
