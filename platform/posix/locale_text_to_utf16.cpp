// The thread-locale decoder behind MultiByteToUtf16(CodePage::ThreadAnsi), character by character with
// mbrtowc (which follows uselocale), with ASCII runs copied directly when the locale spells ASCII as ASCII.
#include "platform/posix/locale_text_to_utf16.h"

#include <cwchar>

#include "platform/posix/ascii_run.h"

namespace platform {
namespace posix {

namespace {

// True when every byte 01 to 7F, read alone from the initial state, is the character of that value.
// Stateful encodings fail this at ESC, so the fast path never runs inside a shift sequence.
bool LocaleKeepsAscii() {
    for (int byte = 1; byte < 0x80; ++byte) {
        const char single = static_cast<char>(byte);
        std::mbstate_t state{};
        wchar_t wide = 0;
        if (std::mbrtowc(&wide, &single, 1, &state) != 1 || wide != static_cast<wchar_t>(byte)) return false;
    }
    return true;
}

void PutWide(wchar_t wide, Utf16Sink& sink) {
    const auto value = static_cast<unsigned long>(wide);
    // Surrogates and values beyond Unicode are no characters UTF-16 can carry.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        sink.PutReplacement();
    } else {
        sink.PutCodePoint(static_cast<char32_t>(value));
    }
}

}  // namespace

void DecodeLocaleText(const unsigned char* bytes, std::size_t length, Utf16Sink& sink) {
    const bool asciiFastPath = LocaleKeepsAscii();
    std::mbstate_t state{};
    std::size_t index = 0;
    while (index < length) {
        if (asciiFastPath && std::mbsinit(&state)) {
            const std::size_t run = AsciiRunLength(bytes + index, length - index);
            if (run != 0) {
                sink.PutAscii(bytes + index, run);
                index += run;
                continue;
            }
        }
        wchar_t wide = 0;
        const std::size_t used =
            std::mbrtowc(&wide, reinterpret_cast<const char*>(bytes + index), length - index, &state);
        if (used == static_cast<std::size_t>(-1)) {
            sink.PutReplacement();
            state = std::mbstate_t{};
            ++index;
        } else if (used == static_cast<std::size_t>(-2)) {
            // Every byte that is left belongs to a character the text never finishes.
            for (; index < length; ++index) sink.PutReplacement();
        } else if (used == static_cast<std::size_t>(-3)) {
            // One more character of a sequence already consumed.
            PutWide(wide, sink);
        } else {
            PutWide(wide, sink);
            index += used == 0 ? 1 : used;  // 0 is the NUL character, one byte in every locale we meet
        }
    }
}

}  // namespace posix
}  // namespace platform
