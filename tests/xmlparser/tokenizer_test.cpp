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
        const XmlToken next = NextXmlToken(&state);
        if (next.kind == XmlTokenEnd) {
            out += "end@" + std::to_string(XmlParsePosition(state));
            if (next.start != nullptr || next.length != 0) out += " (start or length set)";
            if (state.error != 0) out += " e" + std::to_string(state.error);
            return out;
        }
        const std::u16string token =
            next.kind == XmlTokenVerbatim ? std::u16string() : std::u16string(next.start, next.length);
        switch (next.kind) {
            case XmlTokenWord: out += "W:" + DumpXmlString(token.c_str()); break;
            case XmlTokenQuoted: out += "Q:" + DumpXmlString(token.c_str()); break;
            case XmlTokenVerbatim: out += "V:" + DumpXmlString(next.verbatim->open); break;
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
        TokenCase{u"<!-", "< W:!- end@3"}, TokenCase{u"<<", "< < end@2"},
        // Units from U+0100 up are ordinary, whatever their low byte ("<", " ", tab, "/", "&").
        TokenCase{u"a\u013C\u0120\u0109\u012F\u0126b c", "W:a\\u{013C}\\u{0120}\\u{0109}\\u{012F}\\u{0126}b W:c end@9"},
        TokenCase{u"<\u0121-- <\u0170RE>", "< W:\\u{0121}-- < W:\\u{0170}RE > end@10"}));

// The position where SkipXmlTextRunTokens stops: the start of the first token that is not a word or "=".
struct RunCase {
    const char16_t* text;
    std::size_t stop;
};

class SkipXmlTextRunTokensTest : public testing::TestWithParam<RunCase> {};

TEST_P(SkipXmlTextRunTokensTest, StopsWhereReadingTokensOneByOneWould) {
    XmlParseState state;
    InitXmlParseState(&state, GetParam().text);
    SkipXmlTextRunTokens(&state);
    EXPECT_EQ(XmlParsePosition(state), GetParam().stop);

    // The same stop, token by token: the start of the first token that is neither a word nor "=", or the
    // end of the text.
    XmlParseState byToken;
    InitXmlParseState(&byToken, GetParam().text);
    for (;;) {
        const XmlToken next = NextXmlToken(&byToken);
        if (next.kind == XmlTokenWord || next.kind == XmlTokenEquals) continue;
        ASSERT_EQ(byToken.error, 0);
        const std::size_t stop =
            next.start != nullptr ? static_cast<std::size_t>(next.start - GetParam().text) : XmlParsePosition(byToken);
        EXPECT_EQ(XmlParsePosition(state), stop);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkipXmlTextRunTokensTest,
    testing::Values(RunCase{u"", 0}, RunCase{u"a b c", 5}, RunCase{u"a b=c \"d\"", 6},
                    // A quote mark inside a word belongs to it; one after whitespace or "=" starts a string.
                    RunCase{u"a\"b c", 5}, RunCase{u"a= 'b'", 3}, RunCase{u"a='b'", 2}, RunCase{u"\"q\"", 0},
                    RunCase{u"a/b /> x", 4}, RunCase{u"a/b/ x", 6}, RunCase{u"x <y", 2}, RunCase{u"ab>c", 2},
                    RunCase{u" \t\r\n x", 6}, RunCase{u"\u4E2D\u013C x\u0122", 5}));

TEST(SkipXmlWhitespace, ConsumesWhitespaceAndTheNextCharacter) {
    XmlParseState state;
    InitXmlParseState(&state, u" \t\r\n x\u00A0");
    EXPECT_EQ(SkipXmlWhitespace(&state), u'x');
    EXPECT_EQ(XmlParsePosition(state), 6u);
    // No-break space is not whitespace here.
    EXPECT_EQ(SkipXmlWhitespace(&state), u'\u00A0');
    EXPECT_EQ(SkipXmlWhitespace(&state), 0);
    EXPECT_EQ(XmlParsePosition(state), 7u);
}

}  // namespace
