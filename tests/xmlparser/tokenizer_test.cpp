// The tokenizer on its own: token kinds, where words and quoted strings end, and what is consumed.
#include <gtest/gtest.h>

#include <string>

#include "tests/xmlparser/parse_tree_dump.h"
#include "xmlparser/xml_tokenizer.h"

namespace {

// Every token of `text` up to the end: W:word, Q:quoted, V:opening string, the markup tokens as written,
// then "end@P" with the final position and " e5" when an error was recorded.
std::string Tokenize(const char16_t* text) {
    XmlParseState state;
    InitXmlParseState(&state, text);
    std::string out;
    for (;;) {
        std::size_t length = 12345;
        XmlTokenKind kind;
        const XmlVerbatimSection* verbatim = nullptr;
        const char16_t* start = NextXmlToken(&state, &length, &kind, &verbatim);
        if (kind == XmlTokenEnd) {
            out += "end@" + std::to_string(state.position);
            if (start != nullptr || length != 0) out += " (start or length set)";
            if (state.error != 0) out += " e" + std::to_string(state.error);
            return out;
        }
        const std::u16string token = kind == XmlTokenVerbatim ? std::u16string() : std::u16string(start, length);
        switch (kind) {
            case XmlTokenWord: out += "W:" + DumpXmlString(token.c_str()); break;
            case XmlTokenQuoted: out += "Q:" + DumpXmlString(token.c_str()); break;
            case XmlTokenVerbatim: out += "V:" + DumpXmlString(verbatim->open); break;
            default: out += DumpXmlString(token.c_str()); break;
        }
        out += " ";
    }
}

struct TokenCase {
    const char16_t* text;
    const char* tokens;
};

class NextXmlTokenTest : public testing::TestWithParam<TokenCase> {};

TEST_P(NextXmlTokenTest, ReadsTheTokens) {
    EXPECT_EQ(Tokenize(GetParam().text), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NextXmlTokenTest,
    testing::Values(
        TokenCase{u"", "end@0"}, TokenCase{u" \t\r\n", "end@4"},
        TokenCase{u"<a b=c>", "< W:a W:b = W:c > end@7"},
        TokenCase{u"</a><?x?></ >", "</ W:a > <? W:x? > </ > end@13"},
        // "/" belongs to a word unless ">" follows it.
        TokenCase{u"a/b c/> / x/", "W:a/b W:c /> W:/ W:x/ end@12"},
        TokenCase{u"/>/", "/> W:/ end@3"},
        // Quote marks, "?" and "&" inside a word; a word ends before "<", "=", ">".
        TokenCase{u"a\"b'c?&d<e=f>", "W:a\"b'c?&d < W:e = W:f > end@13"},
        // A quoted string has no escape, and the whitespace after it is consumed with it.
        TokenCase{u"\"a 'b' <c>\"  x", "Q:\"a 'b' <c>\" W:x end@14"},
        TokenCase{u"'a\"b'", "Q:'a\"b' end@5"}, TokenCase{u"\"\"", "Q:\"\" end@2"},
        // Unclosed: error 5, the position left at the NUL.
        TokenCase{u"x \"ab", "W:x end@5 e5"}, TokenCase{u"'", "end@1 e5"},
        // Verbatim openings are found wherever a token starts, ignoring ASCII case.
        TokenCase{u"<![cdata[<pre><SCRIPT><!--<!doctype", "V:<![CDATA[ V:<PRE> V:<Script> V:<!-- V:<!DOCTYPE end@35"},
        TokenCase{u"<Script x>", "< W:Script W:x > end@10"}, TokenCase{u"<pre >", "< W:pre > end@6"},
        TokenCase{u"<!-", "< W:!- end@3"}, TokenCase{u"<<", "< < end@2"}));

TEST(SkipXmlWhitespace, ConsumesWhitespaceAndTheNextCharacter) {
    XmlParseState state;
    InitXmlParseState(&state, u" \t\r\n x\u00A0");
    EXPECT_EQ(SkipXmlWhitespace(&state), u'x');
    EXPECT_EQ(state.position, 6u);
    // No-break space is not whitespace here.
    EXPECT_EQ(SkipXmlWhitespace(&state), u'\u00A0');
    EXPECT_EQ(SkipXmlWhitespace(&state), 0);
    EXPECT_EQ(state.position, 7u);
}

}  // namespace
