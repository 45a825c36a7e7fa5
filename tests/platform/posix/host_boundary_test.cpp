// On POSIX the failure reaches the host as the very exception that was raised.
#include <gtest/gtest.h>

#include <exception>
#include <new>

#include "platform/host_boundary.h"
#include "platform/hresult_error.h"

namespace {

TEST(HostBoundaryTest, TheOriginalExceptionIsRethrown) {
    // The exception is wrapped in an exception_ptr first, the way a catch block would hand a
    // failure on to RaiseToHost.
    const auto failure = std::make_exception_ptr(HResultError(hresult::kInvalidArg));
    try {
        platform::RaiseToHost(failure, hresult::kInvalidArg);
    } catch (const HResultError& error) {
        EXPECT_EQ(error.Code(), hresult::kInvalidArg);
        // Returning here is what passes the test; if the try finishes without a throw, control
        // falls through to FAIL below.
        return;
    }
    FAIL() << "nothing was thrown";
}

TEST(HostBoundaryTest, AnExceptionOfAnotherKindKeepsItsKind) {
    // The code passed is kOutOfMemory, yet the test expects the bad_alloc itself, not an
    // HResultError carrying that code.
    EXPECT_THROW(platform::RaiseToHost(std::make_exception_ptr(std::bad_alloc()), hresult::kOutOfMemory),
                 std::bad_alloc);
}

TEST(HostBoundaryTest, WithoutAnExceptionTheCodeIsThrown) {
    try {
        // With a null exception_ptr only the code is left, so what gets thrown must be an
        // HResultError built from it.
        platform::RaiseToHost(nullptr, hresult::kFail);
    } catch (const HResultError& error) {
        EXPECT_EQ(error.Code(), hresult::kFail);
        return;
    }
    FAIL() << "nothing was thrown";
}

}  // namespace
