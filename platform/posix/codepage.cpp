// MultiByteToUtf16 on POSIX: the argument rules and results of MultiByteToWideChar, with errno for
// GetLastError (EINVAL for bad arguments, ERANGE for a destination too small, EOVERFLOW for a result
// that an int cannot count).
#include "platform/codepage.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/posix/locale_text_to_utf16.h"
#include "platform/posix/native_path.h"
#include "platform/posix/utf16_sink.h"
#include "platform/posix/utf8_to_utf16.h"

namespace platform {

namespace {

int Fail(int reason) {
    errno = reason;
    return 0;
}

}  // namespace

int MultiByteToUtf16(CodePage codePage, const char* source, int sourceLength, char16_t* destination,
                     int capacity) {
    if (source == nullptr || sourceLength == 0 || sourceLength < -1 || capacity < 0 ||
        (capacity > 0 && destination == nullptr)) {
        return Fail(EINVAL);
    }
    if (codePage != CodePage::ThreadAnsi && codePage != CodePage::Utf8 && codePage != CodePage::ThreadAnsiPath) {
        return Fail(EINVAL);
    }
    // -1 takes the terminating NUL along, so it is counted and written like any other character.
    const std::size_t length =
        sourceLength == -1 ? std::strlen(source) + 1 : static_cast<std::size_t>(sourceLength);
    const auto* bytes = reinterpret_cast<const unsigned char*>(source);

    posix::Utf16Sink sink(capacity == 0 ? nullptr : destination, static_cast<std::size_t>(capacity));
    if (codePage == CodePage::Utf8) {
        posix::DecodeUtf8(bytes, length, sink);
    } else if (codePage == CodePage::ThreadAnsiPath) {
        posix::DecodeLocalePath(bytes, length, sink);
    } else {
        posix::DecodeLocaleText(bytes, length, sink);
    }
    if (sink.Count() > static_cast<uint64_t>(INT32_MAX)) return Fail(EOVERFLOW);
    if (capacity != 0 && sink.Count() > static_cast<uint64_t>(capacity)) return Fail(ERANGE);
    return static_cast<int>(sink.Count());
}

}  // namespace platform
