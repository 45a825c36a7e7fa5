// The ANSI code page of the calling thread's locale: what CP_THREAD_ACP converts from.
#include "platform/code_page_name.h"

#include "platform/win32/win32_support.h"

namespace platform {

std::string DescribeThreadAnsiCodePage() {
    DWORD codePage = 0;
    if (GetLocaleInfoW(GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(wchar_t)) == 0) {
        codePage = GetACP();
    }
    return "code page " + std::to_string(codePage);
}

}  // namespace platform
