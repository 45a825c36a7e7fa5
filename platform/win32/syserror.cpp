// The thread's last error and the system's message for a code, in the user's default language.
#include "platform/syserror.h"

#include "platform/win32/win32_support.h"

namespace platform {

namespace {

// Gives the buffer that FormatMessageW allocated back to the system, also when copying it throws.
class LocalBuffer {
public:
    LocalBuffer() = default;
    ~LocalBuffer() {
        if (text != nullptr) LocalFree(text);
    }
    LocalBuffer(const LocalBuffer&) = delete;
    LocalBuffer& operator=(const LocalBuffer&) = delete;

    wchar_t* text = nullptr;
};

}  // namespace

uint32_t LastErrorCode() { return GetLastError(); }

std::u16string SystemMessageText(uint32_t code) {
    LocalBuffer buffer;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&buffer.text), 0, nullptr);
    if (length == 0 || buffer.text == nullptr) return std::u16string();
    // Copied as the system wrote it, closing line break included.
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.text), length);
}

}  // namespace platform
