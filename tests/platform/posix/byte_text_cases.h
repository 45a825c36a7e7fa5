// Byte strings for comparing a decoder with a plain reference: every code point encoded as UTF-8, random
// bytes that lean towards what UTF-8 decoders branch on, and hand-made ill-formed and cut-off sequences
// at every offset within a word, so that fast paths and their hand-over to careful code are both met.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace testing_support {

inline std::string EncodeUtf8(char32_t codePoint) {
    std::string bytes;
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (codePoint >> 18));
        bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}

// Every Unicode scalar value but NUL, in order, as one text.
inline std::string EveryScalarValue() {
    std::string bytes;
    for (char32_t codePoint = 1; codePoint <= 0x10FFFF; ++codePoint) {
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;
        bytes += EncodeUtf8(codePoint);
    }
    return bytes;
}

// One byte drawn the way UTF-8 decoders see bytes: ASCII, continuations, leads of each length, the leads
// with narrowed second bytes (E0, ED, F0, F4), and bytes that never begin anything (C0, C1, F5 to FF).
inline unsigned char InterestingByte(std::mt19937& random) {
    static const unsigned char kSpecial[] = {0xC0, 0xC1, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xF8,
                                             0xFE, 0xFF, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF};
    const auto kind = static_cast<unsigned>(random() % 20);
    if (kind < 7) return static_cast<unsigned char>(0x20 + random() % 0x5F);  // printable ASCII
    if (kind < 8) return static_cast<unsigned char>(random() % 0x20);           // controls, NUL aside
    if (kind < 11) return static_cast<unsigned char>(0x80 + random() % 0x40);   // continuation bytes
    if (kind < 13) return static_cast<unsigned char>(0xC2 + random() % 0x1E);
    if (kind < 16) return static_cast<unsigned char>(0xE0 + random() % 0x10);
    if (kind < 17) return static_cast<unsigned char>(0xF0 + random() % 0x05);
    return kSpecial[random() % sizeof kSpecial];
}

// A text of up to `maxLength` bytes (about): stretches of well-formed characters of every length, runs of
// ASCII long enough for the word-at-a-time paths, and random bytes in between.
inline std::string RandomText(std::mt19937& random, std::size_t maxLength) {
    std::string bytes;
    const std::size_t length = random() % (maxLength + 1);
    while (bytes.size() < length) {
        switch (random() % 4) {
            case 0: {
                const std::size_t run = random() % 40;
                for (std::size_t i = 0; i < run; ++i) bytes += static_cast<char>(0x20 + random() % 0x5F);
                break;
            }
            case 1: {
                const std::size_t run = random() % 12;
                static const char32_t kFloors[] = {0x80, 0x800, 0x4E00, 0xE000, 0x10000, 0x100000};
                static const char32_t kSpans[] = {0x780, 0x4600, 0x5200, 0x2000, 0xF0000, 0x10000};
                for (std::size_t i = 0; i < run; ++i) {
                    const std::size_t which = random() % 6;
                    bytes += EncodeUtf8(kFloors[which] + static_cast<char32_t>(random() % kSpans[which]));
                }
                break;
            }
            default: {
                const std::size_t run = 1 + random() % 6;
                for (std::size_t i = 0; i < run; ++i) bytes += static_cast<char>(InterestingByte(random));
                break;
            }
        }
    }
    bytes.resize(length);
    return bytes;
}

// Short ill-formed and cut-off pieces, each put after 0 to 16 ASCII bytes and before a character of each
// length or nothing, so that it falls at every place within a word and a sixteen-byte block, and at the end.
inline std::vector<std::string> AdversarialTexts() {
    const std::string pieces[] = {
        "\x80", "\xBF", "\xC0\x80", "\xC1\xBF", "\xC2", "\xDF", "\xC2\x7F", "\xC2\xC0", "\xE0\x80\x80",
        "\xE0\x9F\xBF", "\xE0\xA0", "\xE0\xA0\x7F", "\xED\xA0\x80", "\xED\xBF\xBF", "\xED\x9F", "\xEF\xBF",
        "\xF0\x80\x80\x80", "\xF0\x8F\xBF\xBF", "\xF0\x90", "\xF0\x90\x80", "\xF0\x90\x80\x7F",
        "\xF4\x90\x80\x80", "\xF4\x8F\xBF", "\xF5\x80\x80\x80", "\xF8\x88\x80\x80\x80",
        "\xFC\x84\x80\x80\x80\x80", "\xFE", "\xFF", "\xEF\xBB\xBF", "\xE4\xB8", "\xE4\xB8\xAD\xB8",
        "\xC3\xA9\xA9", "\xF0\x9F\x98\x80\x80",
    };
    const std::string tails[] = {"", "z", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "0123456789abcdefXYZ"};
    std::vector<std::string> texts;
    for (const std::string& piece : pieces) {
        for (std::size_t ascii = 0; ascii <= 16; ++ascii) {
            for (const std::string& tail : tails) texts.push_back(std::string(ascii, 'a') + piece + tail);
        }
    }
    // Every lead byte, and every byte that could begin something, followed by each byte that decides
    // whether its sequence goes on, cut off after two, three and four bytes, at a spread of offsets.
    std::size_t turn = 0;
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (unsigned second = 0x70; second <= 0xC5; ++second, ++turn) {
            const std::string head(turn % 17, 'a');
            const std::string& tail = tails[turn % 6];
            const char l = static_cast<char>(lead);
            const char s = static_cast<char>(second);
            texts.push_back(head + std::string{l, s} + tail);
            texts.push_back(head + std::string{l, s, '\x80'} + tail);
            texts.push_back(head + std::string{l, s, '\xBF', '\x80'} + tail);
        }
    }
    return texts;
}

constexpr char16_t kUntouched = u'\x2A5A';

// Counts, then converts into a destination of exactly that many units (plus `extraRoom`) followed by guard
// units that must stay as they were; fails the test when the two calls disagree or a guard is written.
inline std::u16string ConvertGuarded(platform::CodePage codePage, const std::string& text, int extraRoom = 0) {
    const int length = static_cast<int>(text.size());
    if (length == 0) return std::u16string();
    const int needed = platform::MultiByteToUtf16(codePage, text.data(), length, nullptr, 0);
    EXPECT_GT(needed, 0);
    if (needed <= 0) return u"<count failed>";
    std::u16string units(static_cast<std::size_t>(needed + extraRoom + 8), kUntouched);
    const int written = platform::MultiByteToUtf16(codePage, text.data(), length, &units[0], needed + extraRoom);
    EXPECT_EQ(written, needed);
    for (std::size_t i = static_cast<std::size_t>(needed); i < units.size(); ++i) {
        if (units[i] != kUntouched) {
            ADD_FAILURE() << "unit " << i << " written beyond the " << needed << " reported";
            break;
        }
    }
    units.resize(static_cast<std::size_t>(written > 0 ? written : 0));
    return units;
}

inline std::string Hex(const std::string& text) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char byte : text) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
        hex += ' ';
    }
    return hex;
}

}  // namespace testing_support
