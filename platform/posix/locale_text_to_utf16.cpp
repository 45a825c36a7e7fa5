// The thread-locale decoder behind MultiByteToUtf16(CodePage::ThreadAnsi): character by character with
// mbrtowc (which follows uselocale). Where the locale allows it, faster paths give exactly what that
// loop gives: in a UTF-8 locale, well-formed sequences are decoded by our own UTF-8 decoder and only the
// other bytes reach mbrtowc; in a single-byte locale, each byte is looked up in a table that mbrtowc
// filled; elsewhere ASCII runs are copied directly when the locale spells ASCII as ASCII. For file names a
// byte that begins no character is kept as a lone low surrogate instead of becoming U+FFFD, so that the
// name can be spelled back to exactly its bytes.
#include "platform/posix/locale_text_to_utf16.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/posix/ascii_run.h"
#include "platform/posix/utf8_to_utf16.h"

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

// What mbrtowc makes of one complete character: surrogates and values beyond Unicode are no characters
// UTF-16 can carry.
char32_t CharacterOf(wchar_t wide) {
    const auto value = static_cast<unsigned long>(wide);
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
    return static_cast<char32_t>(value);
}

void PutWide(wchar_t wide, Utf16Sink& sink) { sink.PutCodePoint(CharacterOf(wide)); }

// What a byte that begins no character becomes: U+FFFD in text; in a file name the lone low surrogate
// U+DC80 to U+DCFF that carries a byte 80 to FF (the surrogate escape of PEP 383), which ToNativePath turns
// back into the byte. A byte below 80 is ASCII in every locale met in practice, so it has no escape.
char32_t ByteWithoutCharacter(unsigned char byte, UnmappedBytes unmapped) {
    if (unmapped == UnmappedBytes::Escape && byte >= 0x80) return kEscapedByteBase + byte;
    return 0xFFFD;
}

// A character the conversion state still holds after its bytes were consumed (the second of the pairs that
// BIG5-HKSCS spells with one two-byte sequence, such as 88 62 for U+00CA U+0304) comes with no bytes: glibc
// returns 0 for it, or (size_t)-3, and a 0 is the NUL character only when the character is NUL. A state
// never holds more than a few; should a C library go on delivering without taking bytes, decoding moves on.
constexpr int kMostHeldCharacters = 4;

bool DeliveredFromState(std::size_t used, wchar_t wide) {
    return used == static_cast<std::size_t>(-3) || (used == 0 && wide != 0);
}

// True when mbrtowc reads `bytes` as exactly the one character `expected`, all bytes taken.
bool ReadsAs(const char* bytes, char32_t expected) {
    const std::size_t length = std::strlen(bytes);
    std::mbstate_t state{};
    wchar_t wide = 0;
    return std::mbrtowc(&wide, bytes, length, &state) == length &&
           static_cast<unsigned long>(wide) == static_cast<unsigned long>(expected);
}

// True when the calling thread's LC_CTYPE encoding is UTF-8, so that mbrtowc reads every well-formed
// UTF-8 sequence as its code point. The codeset name decides; a few sequences of each length confirm it,
// so that a C library whose wide characters cannot hold every code point is never taken for one.
bool LocaleIsUtf8() {
    const locale_t current = uselocale(static_cast<locale_t>(nullptr));
    // nl_langinfo_l is not defined for LC_GLOBAL_LOCALE; nl_langinfo reads the global locale then.
    const char* codeset = current == LC_GLOBAL_LOCALE ? nl_langinfo(CODESET) : nl_langinfo_l(CODESET, current);
    if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) return false;
    return ReadsAs("\xC3\xA9", 0xE9) && ReadsAs("\xDF\xBF", 0x7FF) && ReadsAs("\xE4\xB8\xAD", 0x4E2D) &&
           ReadsAs("\xEF\xBF\xBF", 0xFFFF) && ReadsAs("\xF0\x9F\x98\x80", 0x1F600) &&
           ReadsAs("\xF4\x8F\xBF\xBF", 0x10FFFF);
}

// In a locale whose characters are all one byte long, mbrtowc reads each byte alone, whatever surrounds
// it: what it makes of the 256 bytes read one at a time is all it can ever give. False (and the table
// not to be used) when the locale has longer characters or a byte that answers otherwise.
bool FillSingleByteTable(char32_t (&table)[256], UnmappedBytes unmapped) {
    if (MB_CUR_MAX != 1) return false;
    for (int byte = 0; byte < 256; ++byte) {
        const char single = static_cast<char>(byte);
        std::mbstate_t state{};
        wchar_t wide = 0;
        const std::size_t used = std::mbrtowc(&wide, &single, 1, &state);
        if (used == 1 || (used == 0 && byte == 0)) {
            table[byte] = CharacterOf(wide);
        } else if (used == static_cast<std::size_t>(-1)) {
            table[byte] = ByteWithoutCharacter(static_cast<unsigned char>(byte), unmapped);
        } else {
            return false;
        }
    }
    return true;
}

void DecodeSingleByteLocale(const unsigned char* bytes, std::size_t length, const char32_t (&table)[256],
                            Utf16Sink& sink) {
    bool asciiIsAscii = true;
    bool oneUnitEach = true;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte < 0x80 && table[byte] != static_cast<char32_t>(byte)) asciiIsAscii = false;
        if (table[byte] > 0xFFFF) oneUnitEach = false;
    }
    std::size_t index = 0;
    while (index < length) {
        if (!oneUnitEach) {
            sink.PutCodePoint(table[bytes[index++]]);
            continue;
        }
        // Each byte is one unit: while there is room, straight into the destination; else only counted.
        if (!sink.Storing()) {
            sink.Advance(length - index);
            return;
        }
        const std::size_t room = sink.Room();
        const std::size_t limit = length - index < room ? length - index : room;
        char16_t* out = sink.Cursor();
        std::size_t done = 0;
        while (done < limit) {
            if (asciiIsAscii) done += WidenAsciiRun(bytes + index + done, limit - done, out + done);
            // Up to the next ASCII run, or to the end when ASCII bytes need the table as well.
            while (done < limit && (!asciiIsAscii || bytes[index + done] >= 0x80)) {
                out[done] = static_cast<char16_t>(table[bytes[index + done]]);
                ++done;
            }
        }
        sink.Advance(limit);
        index += limit;
    }
}

}  // namespace

void DecodeLocaleText(const unsigned char* bytes, std::size_t length, Utf16Sink& sink, UnmappedBytes unmapped) {
    char32_t table[256];
    if (FillSingleByteTable(table, unmapped)) {
        DecodeSingleByteLocale(bytes, length, table, sink);
        return;
    }
    const bool utf8 = LocaleIsUtf8();
    const bool asciiFastPath = utf8 || LocaleKeepsAscii();
    std::mbstate_t state{};
    std::size_t index = 0;
    int heldInARow = 0;
    while (index < length) {
        if (asciiFastPath && std::mbsinit(&state)) {
            // From the initial state, a well-formed UTF-8 sequence is to mbrtowc in a UTF-8 locale the one
            // character it encodes, and the state stays initial after it: decoding it here changes nothing.
            const std::size_t run = utf8 ? DecodeWellFormedUtf8(bytes + index, length - index, sink)
                                         : AsciiRunLength(bytes + index, length - index);
            if (run != 0) {
                if (!utf8) sink.PutAscii(bytes + index, run);
                index += run;
                continue;
            }
        }
        wchar_t wide = 0;
        const std::size_t used =
            std::mbrtowc(&wide, reinterpret_cast<const char*>(bytes + index), length - index, &state);
        if (DeliveredFromState(used, wide) && ++heldInARow <= kMostHeldCharacters) {
            PutWide(wide, sink);
            continue;
        }
        heldInARow = 0;
        if (used == static_cast<std::size_t>(-2)) {
            // Every byte that is left belongs to a character the text never finishes.
            for (; index < length; ++index) sink.PutCodePoint(ByteWithoutCharacter(bytes[index], unmapped));
            return;
        }
        if (used == static_cast<std::size_t>(-1) || DeliveredFromState(used, wide)) {
            sink.PutCodePoint(ByteWithoutCharacter(bytes[index], unmapped));
            state = std::mbstate_t{};
            ++index;
            continue;
        }
        PutWide(wide, sink);
        index += used == 0 ? 1 : used;  // 0 with the NUL character, one byte in every locale we meet
    }
    // The last bytes may have left a character in the state; a NUL byte offered after them brings it out
    // without being taken itself.
    const char nul = '\0';
    for (int held = 0; held < kMostHeldCharacters && !std::mbsinit(&state); ++held) {
        wchar_t wide = 0;
        const std::size_t used = std::mbrtowc(&wide, &nul, 1, &state);
        if (!DeliveredFromState(used, wide)) break;
        PutWide(wide, sink);
    }
}

}  // namespace posix
}  // namespace platform
