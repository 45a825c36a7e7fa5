// DecodeXmlText: the four entities, the one leading double quote skipped, the final decoded one removed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/xmlparser/parse_tree_dump.h"
#include "xmlparser/xml_parse_tree.h"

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

TEST(DecodeXmlText, NullGivesANewEmptyString) {
    char16_t* decoded = DecodeXmlText(nullptr);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded[0], 0);
    std::free(decoded);
}

}  // namespace
