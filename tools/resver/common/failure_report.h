// What resver says when the library raises an exception instead of answering.
#pragma once

#include <exception>
#include <ostream>
#include <string>
#include <system_error>

namespace resver {

// Writes "resver: <while>: <what went wrong>" to `err` and returns exit status 1. Memory running out shows
// as "out of memory", whether as std::bad_alloc or as an HResultError of E_OUTOFMEMORY or
// ERROR_NOT_ENOUGH_MEMORY; another HResultError shows its HRESULT as 0x%08X, any other std::exception its
// what().
int ReportFailure(std::exception_ptr failure, const std::string& whileDoing, std::ostream& err);

// Throws std::bad_alloc when a std::filesystem call reported running out of memory as an error code (some
// C++ libraries do): memory running out is reported one way, not as something about a file.
void RaiseIfOutOfMemory(const std::error_code& error);

}  // namespace resver
