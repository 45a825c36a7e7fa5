// errno and its strerror wording, brought to UTF-16 the way the rest of the system reads ANSI text.
#include "platform/syserror.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/codepage.h"

namespace platform {

namespace {

// strerror_r comes in two shapes: the XSI one fills the buffer and returns 0, the GNU one returns the
// text, which may or may not be the buffer.
[[maybe_unused]] const char* MessageOf(int result, const char* buffer) { return result == 0 ? buffer : nullptr; }
[[maybe_unused]] const char* MessageOf(const char* result, const char* /*buffer*/) { return result; }

std::u16string ThreadAnsiToUtf16(const char* text) {
    const int needed = MultiByteToUtf16(CodePage::ThreadAnsi, text, -1, nullptr, 0);
    if (needed <= 1) return std::u16string();
    std::u16string wide(static_cast<std::size_t>(needed), u'\0');
    const int written = MultiByteToUtf16(CodePage::ThreadAnsi, text, -1, &wide[0], needed);
    // The count includes the terminating NUL, which the string keeps on its own.
    wide.resize(written > 0 ? static_cast<std::size_t>(written) - 1 : 0);
    return wide;
}

}  // namespace

uint32_t LastErrorCode() { return static_cast<uint32_t>(errno); }

std::u16string SystemMessageText(uint32_t code) {
    char buffer[256];
    buffer[0] = '\0';
    const char* text = MessageOf(strerror_r(static_cast<int>(code), buffer, sizeof buffer), buffer);
    if (text == nullptr || text[0] == '\0') return std::u16string();
    return ThreadAnsiToUtf16(text);
}

}  // namespace platform
