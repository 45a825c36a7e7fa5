// The UTF-8 conversion, fast paths and all, gives what the plain definition gives (one U+FFFD per maximal
// subpart of an ill-formed sequence) for every input: every code point, random bytes, and ill-formed and
// cut-off sequences at every offset; its count always matches what it writes, and it writes nothing
// beyond the units it reports, nor beyond a destination that is too small.
#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "tests/platform/posix/byte_text_cases.h"

namespace {

using testing_support::Hex;
using testing_support::kUntouched;

void AppendCodePoint(std::u16string& text, char32_t codePoint) {
    if (codePoint < 0x10000) {
        text += static_cast<char16_t>(codePoint);
    } else {
        text += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    }
}

// The definition, a sequence at a time: the lead byte says how many continuation bytes follow and the
// range of the first (Unicode's table of well-formed byte sequences); a byte out of range ends the
// subpart without being taken.
std::u16string ReferenceUtf8(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t length = text.size();
    std::u16string out;
    std::size_t i = 0;
    while (i < length) {
        const unsigned lead = bytes[i++];
        int need = 0;
        unsigned low = 0x80;
        unsigned high = 0xBF;
        char32_t codePoint = 0;
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            need = 2;
            codePoint = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            need = 3;
            codePoint = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            out += u'\uFFFD';
            continue;
        }
        int seen = 0;
        while (seen < need && i < length && bytes[i] >= low && bytes[i] <= high) {
            codePoint = (codePoint << 6) | (bytes[i++] & 0x3F);
            ++seen;
            low = 0x80;
            high = 0xBF;
        }
        if (seen == need) {
            AppendCodePoint(out, codePoint);
        } else {
            out += u'\uFFFD';
        }
    }
    return out;
}

std::u16string Convert(const std::string& text, int extraRoom = 0) {
    return testing_support::ConvertGuarded(platform::CodePage::Utf8, text, extraRoom);
}

}  // namespace

TEST(Utf8DecoderEquivalence, EveryCodePoint) {
    const std::string text = testing_support::EveryScalarValue();
    EXPECT_EQ(Convert(text), ReferenceUtf8(text));
    // The same text with the fast paths starting at every offset within a block.
    for (std::size_t skip = 1; skip < 16; ++skip) {
        const std::string shifted = std::string(skip, 'a') + text.substr(0, 200000);
        EXPECT_EQ(Convert(shifted), ReferenceUtf8(shifted)) << skip;
    }
}

TEST(Utf8DecoderEquivalence, IllFormedAndCutOffSequencesAtEveryOffset) {
    for (const std::string& text : testing_support::AdversarialTexts()) {
        ASSERT_EQ(Convert(text), ReferenceUtf8(text)) << Hex(text);
    }
}

TEST(Utf8DecoderEquivalence, RandomBytes) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = testing_support::RandomText(random, round % 10 == 0 ? 2000 : 100);
        ASSERT_EQ(Convert(text), ReferenceUtf8(text)) << Hex(text);
    }
}

TEST(Utf8DecoderEquivalence, RandomBytesIntoRoomToSpare) {
    // The fast loop bounds itself by the room left; with more room it runs further before handing over.
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = testing_support::RandomText(random, 300);
        ASSERT_EQ(Convert(text, static_cast<int>(random() % 40)), ReferenceUtf8(text)) << Hex(text);
    }
}

TEST(Utf8DecoderEquivalence, ALongMostlyWellFormedText) {
    // A package-like text: long ASCII stretches and CJK runs, with a few ill-formed bytes far apart.
    std::mt19937 random(99);
    std::string text;
    while (text.size() < 1000000) {
        text += "<Resource Id=\"res-" + std::to_string(text.size()) + "\">";
        for (int i = 0; i < 30; ++i) {
            text += testing_support::EncodeUtf8(0x4E00 + static_cast<char32_t>(random() % 0x5000));
        }
        if (random() % 50 == 0) text += static_cast<char>(testing_support::InterestingByte(random));
        text += " \xF0\x9F\x98\x80 caf\xC3\xA9</Resource>\n";
    }
    EXPECT_EQ(Convert(text), ReferenceUtf8(text));
    EXPECT_EQ(Convert(text, 1000), ReferenceUtf8(text));
}

TEST(Utf8DecoderEquivalence, OneOddSequenceAtEveryPlaceOfShortSequences) {
    // Text of one-, two- and three-byte characters, which whole blocks decode, with one sequence that they
    // must leave to the careful loop placed at every byte, characters cut included.
    std::mt19937 random(5);
    std::string mixed;
    while (mixed.size() < 80) {
        const auto kind = static_cast<unsigned>(random() % 3);
        const auto codePoint = static_cast<char32_t>(kind == 0   ? 0x20 + random() % 0x5F
                                                     : kind == 1 ? 0x80 + random() % 0x780
                                                                 : 0x800 + random() % (0xD800 - 0x800));
        mixed += testing_support::EncodeUtf8(codePoint);
    }
    const std::string oddOnes[] = {"\xF0\x9F\x98\x80", "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xE0\x9F\xBF",
                                   "\xED\xA0\x80", "\xEF\xBF\xBF", "\xE4\xB8", "\x80", "\xBF\xBF", "\xFF",
                                   "\xE4\xB8\x41", "\xC3\x41", "\xF4\x90\x80\x80"};
    for (const std::string& odd : oddOnes) {
        for (std::size_t place = 0; place <= mixed.size(); ++place) {
            const std::string text = mixed.substr(0, place) + odd + mixed.substr(place);
            ASSERT_EQ(Convert(text), ReferenceUtf8(text)) << Hex(text);
        }
    }
}

TEST(Utf8DecoderEquivalence, ADestinationTooSmallFailsAndStaysWithinIt) {
    std::mt19937 random(3);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = testing_support::RandomText(random, 200);
        if (text.empty()) continue;
        const int length = static_cast<int>(text.size());
        const int needed = platform::MultiByteToUtf16(platform::CodePage::Utf8, text.data(), length, nullptr, 0);
        ASSERT_GT(needed, 0);
        const int capacity = static_cast<int>(random() % static_cast<unsigned>(needed));
        if (capacity == 0) continue;
        std::vector<char16_t> units(static_cast<std::size_t>(needed) + 8, kUntouched);
        errno = 0;
        EXPECT_EQ(platform::MultiByteToUtf16(platform::CodePage::Utf8, text.data(), length, units.data(), capacity),
                  0);
        EXPECT_EQ(errno, ERANGE);
        for (std::size_t i = static_cast<std::size_t>(capacity); i < units.size(); ++i) {
            ASSERT_EQ(units[i], kUntouched) << "unit " << i << " beyond a capacity of " << capacity;
        }
    }
}
