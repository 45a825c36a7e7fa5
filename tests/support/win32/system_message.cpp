// SystemMessageFor through a fixed buffer rather than one the system allocates, so the expected text does
// not come from the same path as the library's.
#include "tests/support/win32/system_message.h"

#include "platform/win32/win32_support.h"

namespace testing_support {

std::u16string SystemMessageFor(uint32_t code) {
    wchar_t text[2048];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, 2048, nullptr);
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

}  // namespace testing_support
