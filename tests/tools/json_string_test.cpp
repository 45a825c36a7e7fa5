// JSON string literals of inspect --json: printable ASCII only, every code unit kept.
#include "tools/resver/inspect/json_string.h"

#include <gtest/gtest.h>

#include "tests/tools/case_label.h"

namespace {

// One row: the UTF-16 text and the exact JSON literal expected, quotes included.
struct JsonCase {
    const char* label;
    std::u16string text;
    std::string literal;
};

class JsonStringTest : public testing::TestWithParam<JsonCase> {};

TEST_P(JsonStringTest, EscapesEverythingOutsidePrintableAscii) {
    EXPECT_EQ(resver::JsonString(GetParam().text), GetParam().literal);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonStringTest,
    testing::Values(JsonCase{"empty", u"", R"("")"},
                    JsonCase{"ascii", u"Version 1.2.3 ~", R"("Version 1.2.3 ~")"},
                    JsonCase{"quote", u"say \"hi\"", R"("say \"hi\"")"},
                    JsonCase{"backslash", u"C:\\pkg", R"("C:\\pkg")"},
                    JsonCase{"slash_kept", u"a/b", R"("a/b")"},
                    JsonCase{"nul", std::u16string(1, u'\0'), R"("\u0000")"},
                    JsonCase{"line_break_and_tab", u"a\r\n\tb", R"("a\u000d\u000a\u0009b")"},
                    JsonCase{"delete", u"\u007F", R"("\u007f")"},
                    JsonCase{"e_acute", u"caf\u00E9", R"("caf\u00e9")"},
                    JsonCase{"cjk", u"\u7248\u672C", R"("\u7248\u672c")"},
                    JsonCase{"surrogate_pair", u"\U0001F600", R"("\ud83d\ude00")"},
                    JsonCase{"lone_surrogate", std::u16string{u'a', char16_t{0xD800}, u'b'}, R"("a\ud800b")"},
                    JsonCase{"last_unit", u"\uFFFF", R"("\uffff")"}),
    CaseLabel());

}  // namespace
