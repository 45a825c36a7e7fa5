// A failure leaves the DLL as a non-continuable structured exception whose code is the HRESULT, with the
// C++ exception behind it already released: a host built with another compiler can catch only that.
#include <gtest/gtest.h>

#include <exception>

#include "platform/host_boundary.h"
#include "platform/hresult_error.h"
#include "tests/support/win32/structured_exception.h"

namespace {

// Counts its live copies, to show whether the exception object outlives the raise.
struct Tracked {
    explicit Tracked(int* live) : live_(live) { ++*live_; }
    Tracked(const Tracked& other) : live_(other.live_) { ++*live_; }
    ~Tracked() { --*live_; }
    int* live_;
};

class RaiseToHostTest : public testing::TestWithParam<int32_t> {};

TEST_P(RaiseToHostTest, RaisesTheHresultNonContinuably) {
    const int32_t code = GetParam();
    std::exception_ptr failure = std::make_exception_ptr(HResultError(code));
    const auto seen = testing_support::RunWatchingForStructuredException(
        [&] { platform::RaiseToHost(std::move(failure), code); });
    ASSERT_TRUE(seen.raised);
    EXPECT_EQ(seen.code, static_cast<uint32_t>(code));
    EXPECT_TRUE(seen.noncontinuable);
}

INSTANTIATE_TEST_SUITE_P(Codes, RaiseToHostTest,
                         testing::Values(hresult::kOutOfMemory, hresult::kFail, hresult::kInvalidArg,
                                         hresult::FromWin32(1113 /* ERROR_NO_UNICODE_TRANSLATION */)));

// The raising thread is never unwound, so whatever RaiseToHost did not release before raising would leak.
TEST(RaiseToHost, ReleasesTheCppExceptionBeforeRaising) {
    int live = 0;
    std::exception_ptr failure = std::make_exception_ptr(Tracked(&live));
    ASSERT_EQ(live, 1);
    const auto seen = testing_support::RunWatchingForStructuredException(
        [&] { platform::RaiseToHost(std::move(failure), hresult::kOutOfMemory); });
    ASSERT_TRUE(seen.raised);
    EXPECT_EQ(failure, nullptr);
    EXPECT_EQ(live, 0);
}

}  // namespace
