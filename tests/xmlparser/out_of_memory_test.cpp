// Heap exhaustion at every allocation of a parse: null, XmlParseOutOfMemory, and nothing left behind
// (leaks show in the sanitizer build).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/allocation_faults.h"
#include "tests/xmlparser/parse_tree_dump.h"
#include "xmlparser/xml_builder.h"
#include "xmlparser/xml_parser.h"

namespace {

// Disarms the countdown whatever the test's outcome, so no later test meets a failing allocation.
class XmlOutOfMemoryTest : public testing::Test {
protected:
    void TearDown() override { platform::SetAllocationFailureCountdown(0); }
};

TEST_F(XmlOutOfMemoryTest, EveryFailingAllocationStopsTheParseCleanly) {
    // Every kind of item, an element name and values to decode, and an item array that has to grow.
    const char16_t* text =
        u"<?xml version=\"1.0\"?>\n<r a='1' b>x &amp; y<c/><d/><e/><f/><g/><h/><!--v--><![CDATA[w]]>t</r>";
    const char* expected =
        "?xml{@version=1.0 r{@a='1' @b= \"x & y\" c{} d{} e{} f{} g{} h{} <!--|v|--> <![CDATA[|w|]]> \"t\"}}";
    long failing = 1;
    for (;; ++failing) {
        ASSERT_LT(failing, 1000) << "the parse never succeeded";
        platform::SetAllocationFailureCountdown(failing);
        XmlParseResult result{};
        XmlParseNode* root = ParseXmlText(text, &result);
        if (root != nullptr) {
            EXPECT_EQ(result.code, 0);
            EXPECT_EQ(DumpXmlItems(root), expected);
            ReleaseXmlParseTree(root);
            break;
        }
        EXPECT_EQ(result.code, XmlParseOutOfMemory) << "allocation " << failing;
    }
    // The countdown was still armed when the parse succeeded: no allocation failed.
    EXPECT_GT(failing, 20);
}

TEST_F(XmlOutOfMemoryTest, StringHelpersReturnNull) {
    platform::SetAllocationFailureCountdown(1);
    EXPECT_EQ(DecodeXmlText(u"x"), nullptr);
    platform::SetAllocationFailureCountdown(1);
    EXPECT_EQ(CopyXmlChars(u"x", 1), nullptr);
    // The countdown disarms itself after the failure it was set for.
    char16_t* copy = CopyXmlChars(u"x", 1);
    EXPECT_NE(copy, nullptr);
    std::free(copy);
}

}  // namespace
