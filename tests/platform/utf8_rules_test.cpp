// The rules of well-formed UTF-8 and the surrogate helpers, checked against the definitions: a sequence is
// well formed when it is the shortest form of a code point up to U+10FFFF that is no surrogate.
#include <gtest/gtest.h>

#include "platform/text/utf16.h"
#include "platform/text/utf8.h"

namespace {

// The continuation bytes the bit pattern of a byte from 80 up calls for, as if every such pattern were
// allowed; -1 for a continuation byte or F8 up.
int PatternContinuations(unsigned byte) {
    if (byte >= 0xC0 && byte <= 0xDF) return 1;
    if (byte >= 0xE0 && byte <= 0xEF) return 2;
    if (byte >= 0xF0 && byte <= 0xF7) return 3;
    return -1;
}

char32_t Decode(unsigned lead, unsigned first, unsigned rest, int continuations) {
    const unsigned leadBits[] = {0, 0x1F, 0x0F, 0x07};
    char32_t value = (lead & leadBits[continuations]) << 6 | (first & 0x3F);
    for (int more = 1; more < continuations; ++more) value = value << 6 | (rest & 0x3F);
    return value;
}

// Whether a lead and a first continuation byte begin any well-formed sequence: the rest of the bytes only
// move the value within [all 80, all BF], and every rule of UTF-8 holds for the whole of such a span or
// none of it.
bool BeginsWellFormed(unsigned lead, unsigned first) {
    const int continuations = PatternContinuations(lead);
    if (continuations < 1) return false;
    const char32_t least = Decode(lead, first, 0x80, continuations);
    const char32_t most = Decode(lead, first, 0xBF, continuations);
    const char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
    const bool allSurrogates = least >= 0xD800 && most <= 0xDFFF;
    return least >= shortest[continuations] && most <= 0x10FFFF && !allSurrogates;
}

TEST(Utf8Rules, EveryLeadAndFirstContinuationAsTheDefinitionSays) {
    for (unsigned lead = 0x80; lead < 0x100; ++lead) {
        const platform::Utf8Lead& rule = platform::kUtf8Leads[static_cast<unsigned char>(lead)];
        bool begins = false;
        for (unsigned first = 0; first < 0x100; ++first) {
            const bool allowed = rule.continuations > 0 && first >= rule.firstLow && first <= rule.firstHigh;
            const bool wellFormed = platform::IsUtf8Continuation(static_cast<unsigned char>(first)) &&
                                    BeginsWellFormed(lead, first);
            ASSERT_EQ(allowed, wellFormed) << std::hex << lead << " " << first;
            if (wellFormed) {
                begins = true;
                ASSERT_EQ(rule.continuations, PatternContinuations(lead)) << std::hex << lead;
                // The lead's payload, as the decoders shift the continuation bytes in after it.
                char32_t value = rule.bits << 6 | (first & 0x3F);
                for (int more = 1; more < rule.continuations; ++more) value = value << 6;
                ASSERT_EQ(value, Decode(lead, first, 0x80, rule.continuations)) << std::hex << lead;
            }
        }
        EXPECT_EQ(begins, rule.continuations > 0) << std::hex << lead;
    }
    for (unsigned byte = 0; byte < 0x100; ++byte) {
        EXPECT_EQ(platform::IsUtf8Continuation(static_cast<unsigned char>(byte)), byte >= 0x80 && byte <= 0xBF);
    }
}

TEST(Utf16Surrogates, PairAndSplitEveryPlane) {
    for (char32_t codePoint : {char32_t{0x10000}, char32_t{0x1F600}, char32_t{0x10FFFF}, char32_t{0x2A6D6}}) {
        const char16_t high = platform::HighSurrogateOf(codePoint);
        const char16_t low = platform::LowSurrogateOf(codePoint);
        EXPECT_TRUE(platform::IsHighSurrogate(high) && platform::IsLowSurrogate(low));
        EXPECT_EQ(platform::CodePointOfPair(high, low), codePoint);
    }
    EXPECT_EQ(platform::HighSurrogateOf(0x1F600), u'\xD83D');
    EXPECT_EQ(platform::LowSurrogateOf(0x1F600), u'\xDE00');
    for (char32_t unit : {char32_t{0xD7FF}, char32_t{0xD800}, char32_t{0xDBFF}, char32_t{0xDC00}, char32_t{0xDFFF},
                          char32_t{0xE000}}) {
        EXPECT_EQ(platform::IsSurrogate(unit), platform::IsHighSurrogate(unit) || platform::IsLowSurrogate(unit));
        EXPECT_EQ(platform::IsSurrogate(unit), unit >= 0xD800 && unit <= 0xDFFF);
        EXPECT_EQ(platform::IsUnicodeScalar(unit), !platform::IsSurrogate(unit));
    }
    EXPECT_FALSE(platform::IsUnicodeScalar(0x110000));
    EXPECT_TRUE(platform::IsUnicodeScalar(0x10FFFF));
}

}  // namespace
