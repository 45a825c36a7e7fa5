// DecodeXmlText: the four entities, the one leading double quote skipped, the final decoded one removed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/xmlparser/parse_tree_dump.h"
#include "xmlparser/reference/xml_parse_tree.h"

namespace {

struct DecodeCase {
    const char16_t* raw;
    const char* decoded;
};

class DecodeXmlTextTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeXmlTextTest, DecodesAsExpected) {
    char16_t* decoded = DecodeXmlText(GetParam().raw);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(DumpXmlString(decoded), GetParam().decoded);
    std::free(decoded);
}

// The builder's way: the same units read in place, with more text after them that must not be looked at.
TEST_P(DecodeXmlTextTest, DecodesTheSameAsASlice) {
    const std::u16string raw = GetParam().raw;
    const std::u16string text = raw + u"amp;&quot;\"";
    XmlParseNode root{nullptr, 0, 0, 0, nullptr, nullptr};
    XmlParseArena* arena = XmlTreeArena(&root);
    ASSERT_NE(arena, nullptr);
    const char16_t* decoded = DecodeXmlSlice(arena, text.c_str(), raw.size());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(DumpXmlString(decoded), GetParam().decoded);
    ClearXmlParseNode(&root);
    EXPECT_EQ(root.arena, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecodeXmlTextTest,
    testing::Values(
        // Quote marks: only U+0022 counts, leading one skipped, final decoded one removed.
        DecodeCase{u"\"x\"", "x"}, DecodeCase{u"'x'", "'x'"}, DecodeCase{u"\"\"", ""}, DecodeCase{u"\"", ""},
        DecodeCase{u"say \"hi\"", "say \"hi"}, DecodeCase{u"x&quot;", "x"}, DecodeCase{u"\"\"x", "\"x"},
        DecodeCase{u"&quot;&quot;", "\""}, DecodeCase{u"a\"b", "a\"b"},
        // The entities, each decoded once, in a single pass.
        DecodeCase{u"&lt;&gt;&amp;&quot;x", "<>&\"x"}, DecodeCase{u"&amp;lt;", "&lt;"},
        DecodeCase{u"a&lt;b", "a<b"},
        // What is not an entity here stays as written, ampersand included.
        DecodeCase{u"&LT;", "&LT;"}, DecodeCase{u"&apos;", "&apos;"}, DecodeCase{u"&#60;&#x3C;", "&#60;&#x3C;"},
        DecodeCase{u"&nbsp;", "&nbsp;"}, DecodeCase{u"&lt", "&lt"}, DecodeCase{u"&", "&"},
        DecodeCase{u"", ""}, DecodeCase{u"\u00E9\u4E2D", "\\u{00E9}\\u{4E2D}"}));

TEST(DecodeXmlSlice, AnEntityCutByTheEndOfTheSliceStaysAsWritten) {
    XmlParseNode root{nullptr, 0, 0, 0, nullptr, nullptr};
    XmlParseArena* arena = XmlTreeArena(&root);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(DumpXmlString(DecodeXmlSlice(arena, u"a&lt;b", 4)), "a&lt");
    EXPECT_EQ(DumpXmlString(DecodeXmlSlice(arena, u"&quot;&quot;", 11)), "\"&quot");
    EXPECT_EQ(DumpXmlString(DecodeXmlSlice(arena, u"\"x\"", 2)), "x");
    EXPECT_EQ(DumpXmlString(DecodeXmlSlice(arena, nullptr, 0)), "");
    ClearXmlParseNode(&root);
}

TEST(DecodeXmlText, NullGivesANewEmptyString) {
    char16_t* decoded = DecodeXmlText(nullptr);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded[0], 0);
    std::free(decoded);
}

}  // namespace
