// MultiByteToUtf16 is MultiByteToWideChar with flags 0, so bytes that form no character become U+FFFD. A file
// name is converted like any ANSI text: Windows itself names files in UTF-16.
#include "platform/codepage.h"

#include "platform/win32/win32_support.h"

namespace platform {

int MultiByteToUtf16(CodePage codePage, const char* source, int sourceLength, char16_t* destination,
                     int capacity) {
    const UINT systemCodePage = codePage == CodePage::Utf8 ? CP_UTF8 : CP_THREAD_ACP;
    return MultiByteToWideChar(systemCodePage, 0, source, sourceLength, reinterpret_cast<LPWSTR>(destination),
                               capacity);
}

}  // namespace platform
