// The one place where the library's UTF-16 strings become the wchar_t strings of the W functions.
#include "platform/win32/win32_support.h"

namespace platform {
namespace win32 {

std::wstring SystemPath(const std::u16string& path) {
    std::wstring wide;
    wide.reserve(path.size());
    for (char16_t unit : path) {
        if (unit == u'\0') break;
        wide.push_back(static_cast<wchar_t>(unit));
    }
    return wide;
}

}  // namespace win32
}  // namespace platform
