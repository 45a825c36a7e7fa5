// Heap exhaustion at every allocation of a parse: null, XmlParseOutOfMemory, and nothing left behind
// (leaks show in the sanitizer build).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/allocation_faults.h"
#include "tests/xmlparser/parse_tree_dump.h"
#include "xmlparser/reference/xml_builder.h"
#include "xmlparser/reference/xml_parser.h"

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
    // The countdown was still armed when the parse succeeded: no allocation failed. A text this small needs
    // the root record and the first chunk of the tree's storage, nothing more.
    EXPECT_EQ(failing, 3);
}

// The parse of `text` with the countdown failing each allocation in turn: every failure gives null and
// XmlParseOutOfMemory, and the parse that finally succeeds gives the tree of an undisturbed parse. Returns
// the number of allocations the parse makes.
long SweepAllocations(const std::u16string& text) {
    XmlParseNode* reference = ParseXmlText(text.c_str(), nullptr);
    EXPECT_NE(reference, nullptr);
    if (reference == nullptr) return 0;
    const std::string expected = DumpXmlItems(reference);
    ReleaseXmlParseTree(reference);
    for (long failing = 1; failing < 10000; ++failing) {
        platform::SetAllocationFailureCountdown(failing);
        XmlParseResult result{};
        XmlParseNode* root = ParseXmlText(text.c_str(), &result);
        if (root != nullptr) {
            platform::SetAllocationFailureCountdown(0);
            EXPECT_EQ(result.code, 0);
            EXPECT_EQ(DumpXmlItems(root), expected);
            ReleaseXmlParseTree(root);
            return failing - 1;
        }
        EXPECT_EQ(result.code, XmlParseOutOfMemory) << "allocation " << failing;
    }
    ADD_FAILURE() << "the parse never succeeded";
    return 0;
}

TEST_F(XmlOutOfMemoryTest, EveryChunkAndLargeBlockOfALargeTreeCanFail) {
    // Thousands of small items fill several chunks of growing size; long strings (plain, with entities to
    // decode, verbatim) and the item array of a node with thousands of items get blocks of their own, and
    // each outgrown large array is given back while the parse goes on.
    std::u16string text = u"<r>";
    for (int i = 0; i < 3000; ++i) {
        text += u"<e a=\"&amp;" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"\">t</e>";
    }
    text += u"<plain>" + std::u16string(6000, u'p') + u"</plain>";
    std::u16string decoded;
    for (int i = 0; i < 1500; ++i) decoded += u"&lt;x&gt;";
    text += u"<decoded>" + decoded + u"</decoded>";
    text += u"<![CDATA[" + std::u16string(6000, u'c') + u"]]>";
    text += u"</r>";
    const long allocations = SweepAllocations(text);
    // At least the root record, a chunk, the three long strings and a large item array; how many chunks the
    // small items fill depends on the size of pointers.
    EXPECT_GE(allocations, 6);
}

TEST_F(XmlOutOfMemoryTest, ATextWithoutItemsNeedsOnlyTheRootRecord) {
    EXPECT_EQ(SweepAllocations(u" \t\r\n"), 1);
    EXPECT_EQ(SweepAllocations(u"</end> <a>"), 1);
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
