// ParseXmlText on well-formed and lenient texts: each row is a text and the tree it must give.
#include <gtest/gtest.h>

#include "tests/xmlparser/parse_tree_dump.h"
#include "xmlparser/reference/xml_parser.h"

namespace {

struct ParseCase {
    const char16_t* text;
    const char* expected;  // DumpXmlItems of the root, or "error C at L:K"
};

void PrintTo(const ParseCase& row, std::ostream* out) { *out << DumpXmlString(row.text); }

class ParseXmlTextTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseXmlTextTest, GivesTheExpectedTree) {
    EXPECT_EQ(ParseAndDump(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    TopLevel, ParseXmlTextTest,
    testing::Values(
        // No element is required; a text run still open at the end is dropped.
        ParseCase{u"", ""}, ParseCase{u" \r\n\t ", ""}, ParseCase{u"word", ""},
        ParseCase{u"word<a/>", "\"word\" a{}"}, ParseCase{u"<a/><b/>", "a{} b{}"},
        // An end tag at the top level ends the parse; what follows is never read.
        ParseCase{u"</x><a>", ""}, ParseCase{u"x </x> <<<", "\"x\""}, ParseCase{u"<a/></z><", "a{}"},
        // Elements left open at the end are kept with what was read; a final text run is dropped.
        ParseCase{u"<a>x", "a{}"}, ParseCase{u"<a>x<b>", "a{\"x\" b{}}"}, ParseCase{u"<a b", "a{}"},
        ParseCase{u"<a b c", "a{@b=}"}, ParseCase{u"<a b=", "a{}"}, ParseCase{u"<a b='1'", "a{@b='1'}"}));

INSTANTIATE_TEST_SUITE_P(
    TextRuns, ParseXmlTextTest,
    testing::Values(
        // A run is one slice of the text: inner whitespace kept, trailing whitespace removed, and the
        // start widened over U+0020 only, never before the text's start.
        ParseCase{u"<a>x \t\r\n</a>", "a{\"x\"}"}, ParseCase{u"<a>  x  y  </a>", "a{\"  x  y\"}"},
        ParseCase{u"<a> \t x</a>", "a{\" x\"}"}, ParseCase{u"<a>\nx\n  y</a>", "a{\"x\\n  y\"}"},
        ParseCase{u"  x</z>", "\"  x\""}, ParseCase{u"\t x</z>", "\" x\""},
        ParseCase{u"<a><b/>  x</a>", "a{b{} \"  x\"}"},
        ParseCase{u"<a>1 = 2</a>", "a{\"1 = 2\"}"}, ParseCase{u"<a>=x</a>", "a{\"=x\"}"},
        ParseCase{u"<a>x/y / z</a>", "a{\"x/y / z\"}"},
        // Quoted strings protect markup; only the outer U+0022 marks go, and only from the ends.
        ParseCase{u"<a>\"<b>x</b>\"</a>", "a{\"<b>x</b>\"}"}, ParseCase{u"<a>\"1 > 0\"  </a>", "a{\"1 > 0\"}"},
        ParseCase{u"<a>'<b>'</a>", "a{\"'<b>'\"}"}, ParseCase{u"<a>say \"<b/>\" ok</a>", "a{\"say \"<b/>\" ok\"}"},
        ParseCase{u"<a>b=\"c\"</a>", "a{\"b=\"c\"}"}, ParseCase{u"<a>x&quot;</a>", "a{\"x\"}"},
        ParseCase{u"<a>&lt;&amp;lt;&#60;&apos;&LT;</a>", "a{\"<&lt;&#60;&apos;&LT;\"}"},
        // Texts around children and verbatim sections.
        ParseCase{u"<a>x<b>y</b>z</a>", "a{\"x\" b{\"y\"} \"z\"}"},
        ParseCase{u"<a>x  <!--c-->y</a>", "a{\"x\" <!--|c|--> \"y\"}"},
        ParseCase{u"<a> <!--c--> x </a>", "a{<!--|c|--> \" x\"}"}));

INSTANTIATE_TEST_SUITE_P(
    StartTags, ParseXmlTextTest,
    testing::Values(
        ParseCase{u"<a b c=d/>", "a{@b= @c=d}"},
        // Whitespace may stand between "<" and the name.
        ParseCase{u"< a >", "a{}"},
        ParseCase{u"<a b=\"x y\" c='y' d e=f g=\"\"/>", "a{@b=x y @c='y' @d= @e=f @g=}"},
        ParseCase{u"<a\nb\t=\r\n\"1\"\n>", "a{@b=1}"}, ParseCase{u"<a b=x/>", "a{@b=x}"},
        ParseCase{u"<a b=c?>", "a{@b=c?}"}, ParseCase{u"<a x=\"&lt;&quot;\"/>", "a{@x=<\"}"},
        ParseCase{u"<a b=\"1\"c/>", "a{@b=1 @c=}"},
        // Names are not validated: "/" without ">" is part of a word, and so are quote marks inside it.
        ParseCase{u"<a/b>", "a/b{}"}, ParseCase{u"<a/ >", "a/{}"}, ParseCase{u"<a\"b c'd/>", "a\"b{@c'd=}"},
        ParseCase{u"<&quot;/>", "{}"}, ParseCase{u"<a&amp;b/>", "a&b{}"}));

INSTANTIATE_TEST_SUITE_P(
    EndTags, ParseXmlTextTest,
    testing::Values(
        ParseCase{u"<a><b></a>", "a{b{}}"}, ParseCase{u"<a><b></A>", "a{b{}}"},
        ParseCase{u"<b><a></B >x</z>", "b{a{}} \"x\""},
        // A name that merely begins with the element's name counts as a match.
        ParseCase{u"<a></ab>x</z>", "a{} \"x\""}, ParseCase{u"<a><b></ab>", "a{b{}}"},
        ParseCase{u"<a><b></AB>x</z>", "a{b{}} \"x\""},
        // Several elements closed by one end tag, the rest read in the element found.
        ParseCase{u"<a><b><c><d></b>x</a>y<e/>", "a{b{c{d{}}} \"x\"} \"y\" e{}"},
        // The empty name (a decoded "&quot;") is matched by every end tag.
        ParseCase{u"<&quot;><b></z>x</z>", "{b{}} \"x\""},
        // The comparison runs over the element's decoded name in the text itself.
        ParseCase{u"<a&gt;></a>x</z>", "a>{} \"x\""}));

INSTANTIATE_TEST_SUITE_P(
    ProcessingInstructions, ParseXmlTextTest,
    testing::Values(
        ParseCase{u"<?xml version=\"1.0\"?><r/>", "?xml{@version=1.0 r{}}"},
        ParseCase{u"<?xml version=\"1.0\" encoding='utf-8'?>\r\n<r a=\"1\">t</r>",
                  "?xml{@version=1.0 @encoding='utf-8' r{@a=1 \"t\"}}"},
        ParseCase{u"<?xml version=1.0?>", "?xml{@version=1.0}"}, ParseCase{u"<?xml ?>", "?xml{}"},
        ParseCase{u"<?xml a?>", "?xml{@a=}"}, ParseCase{u"<?xml a b?/>x</z>", "?xml{@a= @b=} \"x\""},
        ParseCase{u"<?xml v='1?'?>", "?xml{@v='1?'}"}, ParseCase{u"<?xml v=?>", "?xml{@v=}"},
        ParseCase{u"<?pi?>", "?pi?{}"}, ParseCase{u"<?xml a?=b?>", "?xml{@a?=b}"},
        ParseCase{u"<?xml?><r/></xml?>x</z>", "?xml?{r{}} \"x\""}));

INSTANTIATE_TEST_SUITE_P(
    Verbatim, ParseXmlTextTest,
    testing::Values(
        ParseCase{u"<a><![CDATA[<b>&amp;</b>]]></a>", "a{<![CDATA[|<b>&amp;</b>|]]>}"},
        ParseCase{u"<![cdata[x]]]>", "<![CDATA[|x]|]]>"}, ParseCase{u"<a><!----></a>", "a{<!--||-->}"},
        ParseCase{u"<!-- a -- b --><a/>", "<!--| a -- b |--> a{}"},
        ParseCase{u"<!DOCTYPE html><html/>", "<!DOCTYPE| html|> html{}"},
        ParseCase{u"<!doctype a \"b\"><a/>", "<!DOCTYPE| a \"b\"|> a{}"},
        ParseCase{u"<PRE>a<b></PRE>", "<PRE>|a<b>|</PRE>"}, ParseCase{u"<pre>x</PRE>", "<PRE>|x|</PRE>"},
        ParseCase{u"<Script>if (a<b) f();</Script>", "<Script>|if (a<b) f();|</Script>"},
        ParseCase{u"<sCRIPT>x</Script>", "<Script>|x|</Script>"},
        // With attributes, or a space before ">", a script tag is an ordinary element.
        ParseCase{u"<Script type=\"js\">x</Script>", "Script{@type=js \"x\"}"},
        ParseCase{u"<Script >x</Script>", "Script{\"x\"}"}));

}  // namespace
