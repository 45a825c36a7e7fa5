// The export's byte-string arguments as wide text, in the calling thread's ANSI code page.
#include <string>

#include "entry/version_compare.h"
#include "platform/codepage.h"
#include "platform/hresult_error.h"
#include "platform/syserror.h"

namespace {

[[noreturn]] void RaiseLastConversionError() {
    throw HResultError(hresult::FromWin32(platform::LastErrorCode()));
}

std::u16string Widen(const char* bytes, platform::CodePage codePage) {
    if (bytes == nullptr) return std::u16string();

    const int needed = platform::MultiByteToUtf16(codePage, bytes, -1, nullptr, 0);
    if (needed <= 0) RaiseLastConversionError();
    std::u16string wide(static_cast<std::size_t>(needed), u'\0');
    const int written = platform::MultiByteToUtf16(codePage, bytes, -1, wide.data(), needed);
    if (written <= 0) RaiseLastConversionError();

    // The conversion includes the terminating NUL; the text ends at the first one.
    wide.resize(static_cast<std::size_t>(written));
    const std::size_t end = wide.find(u'\0');
    if (end != std::u16string::npos) wide.resize(end);
    return wide;
}

}  // namespace

std::u16string WidenArgument(const char* bytes) { return Widen(bytes, platform::CodePage::ThreadAnsi); }

std::u16string WidenPathArgument(const char* bytes) { return Widen(bytes, platform::CodePage::ThreadAnsiPath); }
