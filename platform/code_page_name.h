// Which code page a text without a byte-order mark is read in, said for a person (resver inspect).
#pragma once

#include <string>

namespace platform {

// The calling thread's ANSI code page as a phrase: "code page 1252" on Windows, "the locale's character
// set UTF-8" on POSIX.
std::string DescribeThreadAnsiCodePage();

}  // namespace platform
