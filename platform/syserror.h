// The calling thread's last error code and the system's message text for a code.
// Read the code right after the call that failed: any later system call may change it.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

uint32_t LastErrorCode();

// The system's own wording, unchanged (on Windows with its closing line break); empty when it has none.
std::u16string SystemMessageText(uint32_t code);

}  // namespace platform
