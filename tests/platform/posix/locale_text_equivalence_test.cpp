// The thread-locale conversion gives exactly what a plain mbrtowc loop in the thread's locale gives (one
// character at a time, one U+FFFD per byte that begins no character, one per byte of a character the text
// never finishes), whatever fast path it takes: every code point, random bytes, and ill-formed and cut-off
// sequences at every offset, under C.UTF-8 and C, set for the thread or for the whole process, and under
// BIG5-HKSCS, whose conversion state hands out a second character without taking a byte.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <random>
#include <string>

#include "platform/codepage.h"
#include "tests/platform/posix/byte_text_cases.h"
#include "tests/platform/posix/thread_locale.h"
#include "tests/support/posix/compiled_locale.h"

namespace {

using testing_support::Hex;

using testing_support::ScopedThreadLocale;

void AppendWide(std::u16string& text, wchar_t wide) {
    const auto value = static_cast<unsigned long>(wide);
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        text += u'\uFFFD';
    } else if (value < 0x10000) {
        text += static_cast<char16_t>(value);
    } else {
        text += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
    }
}

// A character the state held back, which takes no byte: (size_t)-3, or 0 for a character that is not NUL.
bool FromState(std::size_t used, wchar_t wide) {
    return used == static_cast<std::size_t>(-3) || (used == 0 && wide != 0);
}

// The reference: mbrtowc on every character, no shortcut of any kind, and what the state still holds at the
// end brought out with a NUL byte.
std::u16string PlainMbrtowc(const std::string& text) {
    std::u16string out;
    std::mbstate_t state{};
    std::size_t i = 0;
    while (i < text.size()) {
        wchar_t wide = 0;
        const std::size_t used = std::mbrtowc(&wide, text.data() + i, text.size() - i, &state);
        if (used == static_cast<std::size_t>(-1)) {
            out += u'\uFFFD';
            state = std::mbstate_t{};
            ++i;
        } else if (used == static_cast<std::size_t>(-2)) {
            out.append(text.size() - i, u'\uFFFD');
            return out;
        } else if (FromState(used, wide)) {
            AppendWide(out, wide);
        } else {
            AppendWide(out, wide);
            i += used == 0 ? 1 : used;
        }
    }
    while (!std::mbsinit(&state)) {
        wchar_t wide = 0;
        const std::size_t used = std::mbrtowc(&wide, "", 1, &state);
        if (!FromState(used, wide)) break;
        AppendWide(out, wide);
    }
    return out;
}

std::u16string ConvertAnsi(const std::string& text, int extraRoom = 0) {
    return testing_support::ConvertGuarded(platform::CodePage::ThreadAnsi, text, extraRoom);
}

// Every way in which the two may part: each code point, the hand-made pieces, random bytes with exact
// room and with room to spare, and every single byte and byte pair.
void ExpectSameAsPlainMbrtowc() {
    const std::string everything = testing_support::EveryScalarValue();
    EXPECT_EQ(ConvertAnsi(everything), PlainMbrtowc(everything));
    for (std::size_t skip = 1; skip < 16; skip += 3) {
        const std::string shifted = std::string(skip, 'a') + everything.substr(0, 100000);
        EXPECT_EQ(ConvertAnsi(shifted), PlainMbrtowc(shifted)) << skip;
    }
    for (const std::string& text : testing_support::AdversarialTexts()) {
        ASSERT_EQ(ConvertAnsi(text), PlainMbrtowc(text)) << Hex(text);
    }
    std::mt19937 random(4711);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = testing_support::RandomText(random, round % 10 == 0 ? 2000 : 100);
        ASSERT_EQ(ConvertAnsi(text, round % 3 == 0 ? static_cast<int>(random() % 40) : 0), PlainMbrtowc(text))
            << Hex(text);
    }
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            const std::string text{static_cast<char>(first), static_cast<char>(second)};
            ASSERT_EQ(ConvertAnsi(text), PlainMbrtowc(text)) << Hex(text);
        }
    }
}

// Sets the process-wide locale for one scope, the thread using the global locale.
class ScopedGlobalLocale {
public:
    explicit ScopedGlobalLocale(const char* name) {
        const char* previous = std::setlocale(LC_CTYPE, nullptr);
        previous_ = previous != nullptr ? previous : "C";
        EXPECT_NE(std::setlocale(LC_CTYPE, name), nullptr) << name;
    }
    ~ScopedGlobalLocale() { std::setlocale(LC_CTYPE, previous_.c_str()); }
    ScopedGlobalLocale(const ScopedGlobalLocale&) = delete;
    ScopedGlobalLocale& operator=(const ScopedGlobalLocale&) = delete;

private:
    std::string previous_;
};

}  // namespace

TEST(LocaleTextEquivalence, UnderCUtf8ForTheThread) {
    ScopedThreadLocale locale("C.UTF-8");
    ExpectSameAsPlainMbrtowc();
}

TEST(LocaleTextEquivalence, UnderCForTheThread) {
    ScopedThreadLocale locale("C");
    ExpectSameAsPlainMbrtowc();
}

TEST(LocaleTextEquivalence, UnderCUtf8ForTheWholeProcess) {
    ScopedGlobalLocale locale("C.UTF-8");
    ExpectSameAsPlainMbrtowc();
}

TEST(LocaleTextEquivalence, UnderBig5HkscsForTheThread) {
    std::string why;
    const locale_t big5 = testing_support::NewCompiledLocale("zh_HK", "BIG5-HKSCS", &why);
    if (big5 == nullptr) GTEST_SKIP() << why;
    ScopedThreadLocale locale(big5);
    ExpectSameAsPlainMbrtowc();
    // The lead bytes of the pairs, before every second byte, at the end and in the middle of a text.
    for (unsigned second = 0; second < 256; ++second) {
        const std::string pair{'\x88', static_cast<char>(second)};
        for (const std::string& text : {pair, "a" + pair + "b", pair + pair, pair + "\x88"}) {
            ASSERT_EQ(ConvertAnsi(text), PlainMbrtowc(text)) << Hex(text);
        }
    }
}

TEST(LocaleTextEquivalence, TheThreadLocaleWinsOverTheProcessLocale) {
    const std::string bytes = "<a v=\"\xE7\x89\x88\xC3\"/>";
    ScopedGlobalLocale global("C.UTF-8");
    {
        ScopedThreadLocale thread("C");
        EXPECT_EQ(ConvertAnsi(bytes), PlainMbrtowc(bytes));
        EXPECT_EQ(ConvertAnsi(bytes).size(), bytes.size());  // one unit per byte in C
    }
    EXPECT_EQ(ConvertAnsi(bytes), u"<a v=\"\u7248\uFFFD\"/>");
}
