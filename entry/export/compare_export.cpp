// The library's only export. A failure leaves it through the platform's host boundary, which turns it into
// what a host of that platform can catch.
#include "OskResourceVersionControl.h"

#include <exception>
#include <new>

#include "entry/version_compare.h"
#include "platform/host_boundary.h"
#include "platform/hresult_error.h"

extern "C" OSK_RVC_API int OSK_RVC_CALL CompareResPackageVersion(const char* version, const char* packagePath) {
    std::exception_ptr failure;
    int32_t code = hresult::kFail;
    try {
        return ComparePackageVersion(version, packagePath);
    } catch (const HResultError& error) {
        failure = std::current_exception();
        code = error.Code();
    } catch (const std::bad_alloc&) {
        failure = std::current_exception();
        code = hresult::kOutOfMemory;
    } catch (...) {
        failure = std::current_exception();
    }
    // Raised only after the catch block is left, so the C++ runtime has finished with the exception
    // before a structured exception unwinds through frames it knows nothing about.
    platform::RaiseToHost(failure, code);
}
