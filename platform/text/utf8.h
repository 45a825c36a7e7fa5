// The rules of well-formed UTF-8, stated once: a byte below 80 is a character of its own; any other byte
// either begins no character at all, or leads a sequence of one to three continuation bytes, the first in a
// range of its own (which rules out overlong forms, surrogates and code points above U+10FFFF) and every
// other in 80 to BF. Every UTF-8 decoder and check of the project takes its rules from here.
#pragma once

namespace platform {

struct Utf8Lead {
    int continuations = 0;        // 0 for a byte that begins no sequence
    unsigned char firstLow = 0;   // the range of the first continuation byte
    unsigned char firstHigh = 0;
    char32_t bits = 0;            // the payload bits of the lead byte
};

// The rules of a byte from 80 up.
constexpr Utf8Lead Utf8LeadOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return Utf8Lead{1, 0x80, 0xBF, static_cast<char32_t>(lead & 0x1F)};
    if (lead == 0xE0) return Utf8Lead{2, 0xA0, 0xBF, 0};    // from U+0800: no overlong form
    if (lead == 0xED) return Utf8Lead{2, 0x80, 0x9F, 0xD};  // below U+D800: no surrogate
    if (lead >= 0xE1 && lead <= 0xEF) return Utf8Lead{2, 0x80, 0xBF, static_cast<char32_t>(lead & 0x0F)};
    if (lead == 0xF0) return Utf8Lead{3, 0x90, 0xBF, 0};    // from U+10000: no overlong form
    if (lead == 0xF4) return Utf8Lead{3, 0x80, 0x8F, 4};    // up to U+10FFFF
    if (lead >= 0xF1 && lead <= 0xF3) return Utf8Lead{3, 0x80, 0xBF, static_cast<char32_t>(lead & 0x07)};
    return Utf8Lead{};  // 80 to C1 (a continuation byte, or an overlong lead) and F5 up
}

// Every continuation byte after the first.
constexpr bool IsUtf8Continuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// Utf8LeadOf for every byte value (a byte below 80 reads as one that begins no sequence), for the decoders'
// loops: one load a byte.
struct Utf8LeadTable {
    Utf8Lead leads[256];
    constexpr Utf8LeadTable() : leads() {
        for (unsigned byte = 0x80; byte < 256; ++byte) leads[byte] = Utf8LeadOf(static_cast<unsigned char>(byte));
    }
    constexpr const Utf8Lead& operator[](unsigned char byte) const { return leads[byte]; }
};
inline constexpr Utf8LeadTable kUtf8Leads;

}  // namespace platform
