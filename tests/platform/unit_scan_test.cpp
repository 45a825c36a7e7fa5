// The unit and byte scans against plain one-at-a-time walks: every length up to a few blocks, the unit
// looked for at every place, so each path of the scans (whole blocks or words, and the tail) is crossed on
// every leg: with SSE2 on the 64-bit legs, without it on the 32-bit ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/unit_scan.h"

namespace {

constexpr std::size_t kLongest = 40;

// Units of `length` that are all `filler` but `unit` at `at` (none when at == length).
std::u16string With(std::size_t length, std::size_t at, char16_t unit, char16_t filler = u'x') {
    std::u16string units(length, filler);
    if (at < length) units[at] = unit;
    return units;
}

TEST(UnitScan, FindUnitStopsAtTheFirstMatchOrTheEnd) {
    for (const char16_t unit : {u'\0', u'&', u'\x4E2D', u'\xFFFF'}) {
        for (std::size_t length = 0; length <= kLongest; ++length) {
            for (std::size_t at = 0; at <= length; ++at) {
                std::u16string units = With(length, at, unit);
                // A second match after the first is never the one found.
                if (at + 3 < length) units[at + 3] = unit;
                const char16_t* found = platform::FindUnit(units.data(), units.data() + length, unit);
                ASSERT_EQ(found - units.data(), static_cast<std::ptrdiff_t>(at)) << length << " " << at;
            }
        }
    }
    // Units that share a byte with the one looked for are not taken for it.
    const std::u16string near(kLongest, u'\x0100');
    EXPECT_EQ(platform::FindUnit(near.data(), near.data() + near.size(), u'\0'), near.data() + near.size());
}

TEST(UnitScan, CountUnitCountsEveryMatch) {
    for (std::size_t length = 0; length <= kLongest; ++length) {
        std::u16string units(length, u'a');
        std::size_t expected = 0;
        for (std::size_t at = 0; at < length; at += 1 + at % 3) {
            units[at] = u'\n';
            ++expected;
        }
        EXPECT_EQ(platform::CountUnit(units.data(), units.data() + length, u'\n'), expected) << length;
    }
    // Past the point where one lane would overflow if it were not added up in time.
    const std::u16string lines(8 * 70000 + 5, u'\n');
    EXPECT_EQ(platform::CountUnit(lines.data(), lines.data() + lines.size(), u'\n'), lines.size());
}

TEST(UnitScan, CopyUnitsUntilCopiesTheRunBeforeTheStopAlsoOverItself) {
    for (std::size_t length = 0; length <= kLongest; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            std::u16string units = With(length, at, u'&', u'q');
            for (std::size_t i = 0; i < length; ++i) {
                if (i != at) units[i] = static_cast<char16_t>(u'A' + i % 26);
            }
            std::vector<char16_t> out(length + 1, u'#');
            ASSERT_EQ(platform::CopyUnitsUntil(units.data(), units.data() + length, u'&', out.data()), at);
            EXPECT_EQ(std::u16string(out.data(), at), units.substr(0, at));
            EXPECT_EQ(out[at], u'#') << "nothing is written past the run";
            // Over the very units, three places back: every unit is read before it is overwritten.
            std::u16string shifted = u"123" + units;
            ASSERT_EQ(platform::CopyUnitsUntil(shifted.data() + 3, shifted.data() + 3 + length, u'&', shifted.data()), at);
            EXPECT_EQ(shifted.substr(0, at), units.substr(0, at)) << length << " " << at;
        }
    }
}

// A padded text: the units, their NUL and the padding (which holds what a scan must not take for a stop).
std::u16string Padded(std::u16string units) {
    units.push_back(u'\0');
    units.append(platform::kScanPadding, u'<');
    return units;
}

TEST(UnitScan, PaddedScansStopAtTheFirstUnitTheyLookForOrTheNul) {
    static constexpr char16_t kStops[] = {u'<', u'"', u'/'};
    for (std::size_t length = 0; length <= kLongest; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            for (const char16_t stop : {u'<', u'"', u'/'}) {
                const std::u16string text = Padded(With(length, at, stop));
                ASSERT_EQ(platform::FindAnyUnitOrZeroPadded(text.data(), kStops) - text.data(),
                          static_cast<std::ptrdiff_t>(at));
            }
            // Word ends: up to U+0020, "<", "=", ">" and "/"; ";" and "?" just around the triple are not.
            for (const char16_t stop : {u'\0', u'\t', u' ', u'<', u'=', u'>', u'/'}) {
                const std::u16string text = Padded(With(length, at, stop, at % 2 == 0 ? u';' : u'?'));
                ASSERT_EQ(platform::FindUnitAtMostOrInTripleOrEqualPadded(text.data(), u' ', u'<', u'/') - text.data(),
                          static_cast<std::ptrdiff_t>(at))
                    << length << " " << at << " " << int(stop);
            }
        }
    }
}

TEST(ByteScan, AsciiRunsEndAtTheFirstByteFrom80Up) {
    for (std::size_t length = 0; length <= kLongest; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            std::string bytes(length, 'a');
            if (at < length) bytes[at] = static_cast<char>(0x80 + at % 0x80);
            const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
            ASSERT_EQ(platform::AsciiRunLength(data, length), at);
            std::vector<char16_t> out(length + 1, u'#');
            ASSERT_EQ(platform::WidenAsciiRun(data, length, out.data()), at);
            EXPECT_EQ(std::u16string(out.data(), at), std::u16string(at, u'a'));
            EXPECT_EQ(out[at], u'#');
        }
    }
}

}  // namespace
