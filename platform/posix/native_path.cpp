// UTF-16 path to locale bytes, one code point at a time through wcrtomb, so it follows uselocale.
#include "platform/posix/native_path.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cwchar>

namespace platform {
namespace posix {

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Appends the locale's bytes for one wide character; false when the locale has none for it.
bool AppendWide(wchar_t wide, std::mbstate_t* state, std::string* out) {
    char bytes[MB_LEN_MAX];
    const std::size_t written = std::wcrtomb(bytes, wide, state);
    if (written == static_cast<std::size_t>(-1)) return false;
    out->append(bytes, written);
    return true;
}

}  // namespace

bool ToNativePath(const std::u16string& path, std::string* nativePath) {
    static_assert(sizeof(wchar_t) >= 4, "a wchar_t must hold every code point here");
    nativePath->clear();
    std::mbstate_t state{};
    std::size_t index = 0;
    // The system reads a path as a C string, so a NUL unit ends it here as well.
    while (index < path.size() && path[index] != u'\0') {
        const char16_t unit = path[index++];
        char32_t codePoint = unit;
        if (IsHighSurrogate(unit)) {
            if (index == path.size() || !IsLowSurrogate(path[index])) {
                errno = EILSEQ;
                return false;
            }
            codePoint = 0x10000 + ((static_cast<char32_t>(unit - 0xD800) << 10) | (path[index++] - 0xDC00u));
        } else if (IsLowSurrogate(unit)) {
            errno = EILSEQ;
            return false;
        }
        if (!AppendWide(static_cast<wchar_t>(codePoint), &state, nativePath)) {
            errno = EILSEQ;
            return false;
        }
    }
    if (nativePath->empty()) {
        errno = ENOENT;
        return false;
    }
    // A stateful encoding must return to its initial shift state before the path ends; the
    // terminating NUL that wcrtomb adds for that is dropped.
    if (!AppendWide(L'\0', &state, nativePath)) {
        errno = EILSEQ;
        return false;
    }
    nativePath->pop_back();
    return true;
}

}  // namespace posix
}  // namespace platform
