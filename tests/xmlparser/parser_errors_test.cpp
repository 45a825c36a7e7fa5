// ParseXmlText's failures: which code is reported and where (just after the last consumed character).
#include <gtest/gtest.h>

#include "tests/xmlparser/parse_tree_dump.h"
#include "xmlparser/reference/xml_parser.h"
#include "xmlparser/xml_location.h"

namespace {

struct ErrorCase {
    const char16_t* text;
    const char* expected;  // "error C at L:K"
};

void PrintTo(const ErrorCase& row, std::ostream* out) { *out << DumpXmlString(row.text); }

class ParseXmlErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ParseXmlErrorTest, ReportsCodeAndLocation) {
    EXPECT_EQ(ParseAndDump(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    MissingNames, ParseXmlErrorTest,
    testing::Values(ErrorCase{u"<", "error 3 at 1:2"}, ErrorCase{u"<>", "error 3 at 1:3"},
                    ErrorCase{u"<a><", "error 3 at 1:5"}, ErrorCase{u"<?>", "error 3 at 1:4"},
                    ErrorCase{u"<?", "error 3 at 1:3"}, ErrorCase{u"<<!--x-->", "error 3 at 1:6"},
                    ErrorCase{u"</>", "error 4 at 1:4"}, ErrorCase{u"<a></a", "error 4 at 1:7"},
                    ErrorCase{u"<a></a b>", "error 4 at 1:9"}, ErrorCase{u"<a></a/>", "error 4 at 1:9"},
                    // An unclosed quote records 5, and the missing name then records its own code last.
                    ErrorCase{u"<\"x", "error 3 at 1:4"}, ErrorCase{u"<?'x", "error 3 at 1:5"},
                    ErrorCase{u"</\"x", "error 4 at 1:5"}, ErrorCase{u"<a></a \"x", "error 4 at 1:10"}));

INSTANTIATE_TEST_SUITE_P(
    UnmatchedQuotes, ParseXmlErrorTest,
    testing::Values(ErrorCase{u"<a b=\"1>", "error 5 at 1:9"}, ErrorCase{u"<a>\"x</a>", "error 5 at 1:10"},
                    ErrorCase{u"'", "error 5 at 1:2"}));

INSTANTIATE_TEST_SUITE_P(
    UnmatchedEndTags, ParseXmlErrorTest,
    testing::Values(ErrorCase{u"<a></b>", "error 6 at 1:8"}, ErrorCase{u"<a></A>", "error 6 at 1:8"},
                    ErrorCase{u"<ab></a>", "error 6 at 1:9"}, ErrorCase{u"<a><b><c></x>", "error 6 at 1:14"},
                    ErrorCase{u"<a><b></B >x", "error 6 at 1:12"}, ErrorCase{u"<?xml?><r/></xml>x", "error 6 at 1:18"},
                    // A verbatim section without its exact closing string; the location is just after the
                    // opening string.
                    ErrorCase{u"<pre>x</pre>", "error 6 at 1:6"}, ErrorCase{u"<script>x</script>", "error 6 at 1:9"},
                    ErrorCase{u"<a>\n<!-- x", "error 6 at 2:5"}, ErrorCase{u"<![CDATA[x]]", "error 6 at 1:10"}));

INSTANTIATE_TEST_SUITE_P(
    UnexpectedTokens, ParseXmlErrorTest,
    testing::Values(ErrorCase{u"<a>1 > 0</a>", "error 7 at 1:7"}, ErrorCase{u">", "error 7 at 1:2"},
                    ErrorCase{u"x />", "error 7 at 1:5"}, ErrorCase{u"<a=b>", "error 7 at 1:4"},
                    ErrorCase{u"<a b=>", "error 7 at 1:7"}, ErrorCase{u"<a \"x\">", "error 7 at 1:7"},
                    // The whitespace after a quoted string is consumed with it.
                    ErrorCase{u"<a \"x\"   >", "error 7 at 1:10"}, ErrorCase{u"<a b c=\"d\" <x>", "error 7 at 1:13"},
                    ErrorCase{u"<a b <x>", "error 7 at 1:7"}, ErrorCase{u"<a b=<!--c-->>", "error 7 at 1:10"},
                    ErrorCase{u"<a <!-- -->", "error 7 at 1:8"}, ErrorCase{u"<a b==c>", "error 7 at 1:7"},
                    // A DOCTYPE section ends at its first ">".
                    ErrorCase{u"<!DOCTYPE a [<!ENTITY b \"c\">]><a/>", "error 7 at 1:31"}));

INSTANTIATE_TEST_SUITE_P(
    Locations, ParseXmlErrorTest,
    testing::Values(ErrorCase{u"<a>\n<b>>", "error 7 at 2:5"}, ErrorCase{u"<a>\r\n<b>>", "error 7 at 2:5"},
                    // CR alone starts no line; it counts as a column.
                    ErrorCase{u"<a>\r\r>", "error 7 at 1:7"}, ErrorCase{u"\n\n\n>", "error 7 at 4:2"},
                    ErrorCase{u"<a>\n\t\u00E9 >", "error 7 at 2:5"},
                    // Whitespace before the end of the text is consumed while looking for the next token.
                    ErrorCase{u"< \n", "error 3 at 2:1"}, ErrorCase{u"<a></a  ", "error 4 at 1:9"}));

TEST(ParseXmlText, SuccessLeavesLineAndColumnUnwritten) {
    XmlParseResult result{-1, -7, -8};
    XmlParseNode* root = ParseXmlText(u"<a>\n<b/>", &result);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.line, -7);
    EXPECT_EQ(result.column, -8);
    ReleaseXmlParseTree(root);
}

TEST(ParseXmlText, WorksWithoutAResultRecord) {
    EXPECT_EQ(ParseXmlText(u"<a></b>", nullptr), nullptr);
    XmlParseNode* root = ParseXmlText(u"<a/>", nullptr);
    ASSERT_NE(root, nullptr);
    ReleaseXmlParseTree(root);
}

}  // namespace

// Line and column over a long text, in one count and in a census taken in uneven pieces, against a plain
// walk: lines of every length, line feeds in runs, and more than 32767 steps of eight units.
TEST(LocateXmlPosition, AgreesWithAPlainWalkWholeAndInPieces) {
    std::u16string text;
    uint32_t seed = 7;
    while (text.size() < 600000) {
        seed = seed * 1103515245 + 12345;
        text.append((seed >> 16) % 90, u'x');
        text.append(1 + (seed >> 8) % 3, u'\n');
    }
    for (const std::size_t position : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{262143},
                                       std::size_t{262144}, std::size_t{262153}, text.size() - 1, text.size()}) {
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < position; ++i) {
            if (text[i] == u'\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        XmlParseResult whole{0, 0, 0};
        LocateXmlPosition(text.c_str(), position, &whole);
        EXPECT_EQ(whole.line, static_cast<int32_t>(line)) << position;
        EXPECT_EQ(whole.column, static_cast<int32_t>(column)) << position;

        XmlLineCensus census{0, 0, 0};
        for (std::size_t upTo = 0; upTo < position; upTo += 1 + upTo % 13) CountXmlLines(&census, text.c_str(), upTo);
        XmlParseResult resumed{0, 0, 0};
        LocateXmlPositionFrom(census, text.c_str(), position, &resumed);
        EXPECT_EQ(resumed.line, whole.line) << position;
        EXPECT_EQ(resumed.column, whole.column) << position;
    }
}
