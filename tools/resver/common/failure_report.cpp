// What resver says when the library raises an exception instead of answering.
#include "tools/resver/common/failure_report.h"

#include <cstdint>
#include <cstdio>
#include <new>

#include "platform/hresult_error.h"

namespace resver {

namespace {

constexpr char kOutOfMemory[] = "out of memory";
// ERROR_NOT_ENOUGH_MEMORY, which a failed allocation of the system's own reports.
constexpr uint32_t kNotEnoughMemory = 8;

std::string Describe(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const HResultError& error) {
        // Memory is out of memory, whichever layer noticed: the one wording for both ways it is raised.
        if (error.Code() == hresult::kOutOfMemory || error.Code() == hresult::FromWin32(kNotEnoughMemory)) {
            return kOutOfMemory;
        }
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(static_cast<uint32_t>(error.Code())));
        return std::string("the library raised HRESULT ") + code;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown exception";
    }
}

}  // namespace

int ReportFailure(std::exception_ptr failure, const std::string& whileDoing, std::ostream& err) {
    err << "resver: " << whileDoing << ": " << Describe(failure) << '\n';
    return 1;
}

void RaiseIfOutOfMemory(const std::error_code& error) {
    if (error == std::errc::not_enough_memory) throw std::bad_alloc();
}

}  // namespace resver
