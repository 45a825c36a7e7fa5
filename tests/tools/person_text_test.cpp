// How values look to a person: UTF-8, control characters visible, quotes delimiting.
#include "tools/resver/common/person_text.h"

#include <gtest/gtest.h>

#include "tests/tools/case_label.h"

namespace {

// One table row: the UTF-16 input, the bytes PersonText must give and the bytes PersonQuoted must
// give; label names the instance through CaseLabel.
struct PersonCase {
    const char* label;
    std::u16string text;
    std::string plain;
    std::string quoted;
};

class PersonTextTest : public testing::TestWithParam<PersonCase> {};

// In every row the quoted form is the plain form wrapped in '"', with '"' and '\' escaped only
// there, so one input checks both functions against each other.
TEST_P(PersonTextTest, ShowsTheValueOnOneLine) {
    EXPECT_EQ(resver::PersonText(GetParam().text), GetParam().plain);
    EXPECT_EQ(resver::PersonQuoted(GetParam().text), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PersonTextTest,
    testing::Values(PersonCase{"empty", u"", "", R"("")"},
                    PersonCase{"ascii", u"1.2.3", "1.2.3", R"("1.2.3")"},
                    PersonCase{"quote_and_backslash", u"a\"b\\c", "a\"b\\c", R"("a\"b\\c")"},
                    PersonCase{"line_breaks", u"one\r\ntwo\tthree", R"(one\r\ntwo\tthree)",
                               R"("one\r\ntwo\tthree")"},
                    PersonCase{"other_controls", std::u16string{u'\0', char16_t{0x1B}, char16_t{0x7F}},
                               R"(\u0000\u001b\u007f)", R"("\u0000\u001b\u007f")"},
                    PersonCase{"non_ascii_as_utf8", u"\u00E9\n\u7248", "\xC3\xA9\\n\xE7\x89\x88",
                               "\"\xC3\xA9\\n\xE7\x89\x88\""},
                    PersonCase{"pair_beside_control", u"\U0001F600\n", "\xF0\x9F\x98\x80\\n",
                               "\"\xF0\x9F\x98\x80\\n\""},
                    PersonCase{"lone_surrogate", std::u16string{char16_t{0xD800}, u'"'}, "\xEF\xBF\xBD\"",
                               "\"\xEF\xBF\xBD\\\"\""}),
    CaseLabel());

}  // namespace
