// File names between UTF-16 and locale bytes: one code point at a time through wcrtomb, so it follows
// uselocale, with the bytes that begin no character carried through UTF-16 as lone low surrogates.
#include "platform/posix/native_path.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "platform/posix/locale_text_to_utf16.h"

namespace platform {
namespace posix {

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool IsEscapedByte(char16_t unit) { return unit >= kEscapedByteBase + 0x80 && unit <= kEscapedByteBase + 0xFF; }

// Appends the locale's bytes for one wide character; false when the locale has none for it.
bool AppendWide(wchar_t wide, std::mbstate_t* state, std::string* out) {
    char bytes[MB_LEN_MAX];
    const std::size_t written = std::wcrtomb(bytes, wide, state);
    if (written == static_cast<std::size_t>(-1)) return false;
    out->append(bytes, written);
    return true;
}

// Writes out what the state still holds back (a character that might have combined with the next one, or
// a shift sequence) and returns it to the initial state: the terminating NUL wcrtomb adds for that is
// dropped.
bool FlushState(std::mbstate_t* state, std::string* out) {
    if (!AppendWide(L'\0', state, out)) return false;
    out->pop_back();
    return true;
}

// The name widened with escapes, counted first and then stored.
std::u16string DecodeEscaped(const unsigned char* bytes, std::size_t length) {
    Utf16Sink counter(nullptr, 0);
    DecodeLocaleText(bytes, length, counter, UnmappedBytes::Escape);
    std::u16string wide(static_cast<std::size_t>(counter.Count()), u'\0');
    Utf16Sink store(wide.data(), wide.size());
    DecodeLocaleText(bytes, length, store, UnmappedBytes::Escape);
    return wide;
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
        if (IsEscapedByte(unit)) {
            // The byte goes after everything before it, so what the state holds back is written out first.
            if (!FlushState(&state, nativePath)) {
                errno = EILSEQ;
                return false;
            }
            nativePath->push_back(static_cast<char>(unit - kEscapedByteBase));
            continue;
        }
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
    // A stateful encoding must return to its initial shift state before the path ends.
    if (!FlushState(&state, nativePath)) {
        errno = EILSEQ;
        return false;
    }
    if (nativePath->empty()) {
        errno = ENOENT;
        return false;
    }
    return true;
}

void DecodeLocalePath(const unsigned char* bytes, std::size_t length, Utf16Sink& sink) {
    const auto* nul = static_cast<const unsigned char*>(std::memchr(bytes, 0, length));
    const std::size_t nameLength = nul == nullptr ? length : static_cast<std::size_t>(nul - bytes);
    std::u16string name = DecodeEscaped(bytes, nameLength);
    std::string spelled;
    const int savedErrno = errno;
    const std::string original(reinterpret_cast<const char*>(bytes), nameLength);
    if (nameLength != 0 && (!ToNativePath(name, &spelled) || spelled != original)) {
        // ASCII is spelled as ASCII in every locale met in practice, and an escaped byte as itself.
        name.clear();
        for (std::size_t index = 0; index < nameLength; ++index) {
            const unsigned char byte = bytes[index];
            name.push_back(static_cast<char16_t>(byte < 0x80 ? byte : kEscapedByteBase + byte));
        }
    }
    errno = savedErrno;
    for (char16_t unit : name) sink.Put(unit);
    DecodeLocaleText(bytes + nameLength, length - nameLength, sink);
}

}  // namespace posix
}  // namespace platform
