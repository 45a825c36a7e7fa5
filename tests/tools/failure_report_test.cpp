// What resver says on standard error when the library raises an exception.
#include "tools/resver/common/failure_report.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <stdexcept>

#include "platform/hresult_error.h"
#include "tests/tools/case_label.h"

namespace {

// One row: the exception to report, and the text expected after "resver: <work>: ".
struct FailureCase {
    const char* label;
    std::exception_ptr failure;
    const char* shown;
};

class FailureReportTest : public testing::TestWithParam<FailureCase> {};

// ReportFailure returns 1 as the exit status and writes one line: the tool's name, the work, then
// the failure.
TEST_P(FailureReportTest, NamesTheWorkAndTheFailureAndExitsWithOne) {
    std::ostringstream err;
    EXPECT_EQ(resver::ReportFailure(GetParam().failure, "inspecting 'pkg.xml'", err), 1);
    EXPECT_EQ(err.str(), std::string("resver: inspecting 'pkg.xml': ") + GetParam().shown + "\n");
}

// HRESULTs print as eight uppercase hex digits, so 0x1A reads 0x0000001A, and FromWin32(87)
// matches kInvalidArg at 0x80070057. A bad_alloc, kOutOfMemory and FromWin32(8) all read "out of
// memory". Any other std::exception shows its what() text, and a thrown value that is no exception
// class, such as 42, reads "an unknown exception".
INSTANTIATE_TEST_SUITE_P(
    Table, FailureReportTest,
    testing::Values(
        FailureCase{"invalid_argument", std::make_exception_ptr(HResultError(hresult::kInvalidArg)),
                    "the library raised HRESULT 0x80070057"},
        FailureCase{"hresult_of_win32_code", std::make_exception_ptr(HResultError(hresult::FromWin32(87))),
                    "the library raised HRESULT 0x80070057"},
        FailureCase{"small_code_padded", std::make_exception_ptr(HResultError(0x1A)),
                    "the library raised HRESULT 0x0000001A"},
        FailureCase{"out_of_memory", std::make_exception_ptr(std::bad_alloc()), "out of memory"},
        // Memory is worded one way, whichever layer noticed it run out.
        FailureCase{"hresult_out_of_memory", std::make_exception_ptr(HResultError(hresult::kOutOfMemory)),
                    "out of memory"},
        FailureCase{"hresult_not_enough_memory", std::make_exception_ptr(HResultError(hresult::FromWin32(8))),
                    "out of memory"},
        FailureCase{"other_exception", std::make_exception_ptr(std::runtime_error("disk on fire")), "disk on fire"},
        FailureCase{"not_an_exception_class", std::make_exception_ptr(42), "an unknown exception"}),
    CaseLabel());

}  // namespace
