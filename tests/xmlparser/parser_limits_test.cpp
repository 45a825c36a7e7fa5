// Deep and wide texts: nesting costs heap, not stack, and a node with many items is built in linear time.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/small_stack.h"
#include "xmlparser/reference/xml_parser.h"

namespace {

constexpr int kMany = 1000000;
constexpr std::size_t kSmallStack = 256 * 1024;

std::u16string Repeat(const std::u16string& piece, int times) {
    std::u16string out;
    out.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

XmlParseNode* OnlyElementChild(const XmlParseNode* node) {
    if (node->count != 1 || node->items[0].kind != XmlItemElement) return nullptr;
    return static_cast<XmlParseNode*>(node->items[0].data);
}

// The number of elements in a chain of only children, walked without recursion.
int ChainDepth(const XmlParseNode* root) {
    int depth = 0;
    for (const XmlParseNode* node = OnlyElementChild(root); node != nullptr; node = OnlyElementChild(node)) ++depth;
    return depth;
}

struct DeepCase {
    const char* name;
    std::u16string text;
    int32_t code;  // 0: a chain of kMany elements
};

TEST(ParseXmlTextLimits, DeepNestingParsesAndReleasesOnASmallStack) {
    const std::u16string opened = Repeat(u"<a>", kMany);
    const DeepCase cases[] = {
        {"left open", opened, 0},
        {"closed one by one", opened + Repeat(u"</a>", kMany), 0},
        // The pending end tag climbs through every level before it reaches the root.
        {"closed by an unknown name", opened + u"</b>", 6},
    };
    for (const DeepCase& row : cases) {
        SCOPED_TRACE(row.name);
        XmlParseResult result{};
        XmlParseNode* root = nullptr;
        int depth = -1;
        testing_support::RunWithStack(kSmallStack, [&] {
            root = ParseXmlText(row.text.c_str(), &result);
            if (root != nullptr) depth = ChainDepth(root);
            ReleaseXmlParseTree(root);
        });
        EXPECT_EQ(result.code, row.code);
        if (row.code == 0) {
            EXPECT_NE(root, nullptr);
            EXPECT_EQ(depth, kMany);
        } else {
            EXPECT_EQ(root, nullptr);
        }
    }
}

TEST(ParseXmlTextLimits, AMillionChildrenOfOneNode) {
    const std::u16string text = u"<r>" + Repeat(u"<a/>", kMany) + u"</r>";
    XmlParseResult result{};
    XmlParseNode* root = ParseXmlText(text.c_str(), &result);
    ASSERT_NE(root, nullptr);
    const XmlParseNode* r = OnlyElementChild(root);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, kMany);
    EXPECT_EQ(r->capacity, 5 << 18);  // 5 doubled until a million fit
    EXPECT_EQ(r->items[kMany - 1].kind, XmlItemElement);
    ReleaseXmlParseTree(root);
}

}  // namespace
