// The parse tree's own operations: item growth, appending, releasing, and the constant tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/xmlparser/parse_tree_dump.h"
#include "xmlparser/reference/xml_builder.h"
#include "xmlparser/reference/xml_parse_tree.h"
#include "xmlparser/reference/xml_parser.h"

namespace {

// Gives each add call a heap copy made by CopyXmlChars rather than a literal; each test then hands
// the whole tree to ReleaseXmlParseTree.
char16_t* HeapString(const char16_t* text) {
    return CopyXmlChars(text, std::char_traits<char16_t>::length(text));
}

// A malloc'd record with every field zero or null, so std::free can release it once
// ClearXmlParseNode has emptied it.
XmlParseNode* NewRoot() {
    auto* root = static_cast<XmlParseNode*>(std::malloc(sizeof(XmlParseNode)));
    *root = XmlParseNode{nullptr, 0, 0, 0, nullptr, nullptr};
    return root;
}

// Five elements fill the first array exactly; the sixth item, a text, doubles the capacity from 5
// to 10.
TEST(XmlItemGrowth, FiveItemsFitTheFirstArrayAndASixthDoublesIt) {
    XmlParseNode* root = NewRoot();
    for (char16_t c = u'a'; c <= u'e'; ++c) {
        const char16_t name[] = {c, 0};
        ASSERT_NE(AddXmlElement(root, HeapString(name), 0), nullptr);
    }
    EXPECT_EQ(root->count, 5);
    EXPECT_EQ(root->capacity, 5);
    ASSERT_NE(AddXmlText(root, HeapString(u"f")), nullptr);
    EXPECT_EQ(root->count, 6);
    EXPECT_EQ(root->capacity, 10);
    EXPECT_EQ(DumpXmlItems(root), "a{} b{} c{} d{} e{} \"f\"");
    // Growing the array moves the items but each element's parent still points at the root.
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<XmlParseNode*>(root->items[i].data)->parent, root);
    }
    ReleaseXmlParseTree(root);
}

// A capacity is recorded whenever it changes: the 1st item gives 5, the 6th 10, the 11th 20, the
// 21st 40 and the 41st 80.
TEST(XmlItemGrowth, CapacityDoublesAfterTheFirstArray) {
    XmlParseNode* root = NewRoot();
    std::string capacities;
    for (int i = 0; i < 41; ++i) {
        const int32_t before = root->capacity;
        ASSERT_NE(AddXmlText(root, HeapString(u"t")), nullptr);
        if (root->capacity != before) capacities += std::to_string(root->capacity) + " ";
    }
    EXPECT_EQ(capacities, "5 10 20 40 80 ");
    ReleaseXmlParseTree(root);
}

TEST(XmlParseTree, AnAttributeWithoutValueHasAnEmptyValue) {
    XmlParseNode* root = NewRoot();
    // The name is given with quote marks and flag 1; the dump "?a" shows the quotes removed and
    // the node marked as opened by "<?".
    XmlParseNode* element = AddXmlElement(root, HeapString(u"\"a\""), 1);
    ASSERT_NE(element, nullptr);
    // A null value is stored as an empty string, never left null.
    XmlParseAttribute* attribute = AddXmlAttribute(element, HeapString(u"b"), nullptr);
    ASSERT_NE(attribute, nullptr);
    ASSERT_NE(attribute->value, nullptr);
    EXPECT_EQ(attribute->value[0], 0);
    EXPECT_EQ(DumpXmlItems(root), "?a{@b=}");
    ReleaseXmlParseTree(root);
}

// Freeing sets the slot's kind to XmlItemNone, so a second free of that slot and a free of null
// are both no-ops.
TEST(XmlParseTree, FreeingAnItemEmptiesItsSlotAndIgnoresEmptySlots) {
    XmlParseNode* root = NewRoot();
    ASSERT_NE(AddXmlText(root, HeapString(u"x")), nullptr);
    FreeXmlParseItem(&root->items[0]);
    EXPECT_EQ(root->items[0].kind, XmlItemNone);
    FreeXmlParseItem(&root->items[0]);
    FreeXmlParseItem(nullptr);
    // Clearing empties the record but keeps it allocated, hence the std::free that follows.
    ClearXmlParseNode(root);
    EXPECT_EQ(root->count, 0);
    EXPECT_EQ(root->capacity, 0);
    EXPECT_EQ(root->items, nullptr);
    EXPECT_EQ(root->name, nullptr);
    std::free(root);
}

TEST(XmlParseTree, ClearingAChildNodeReleasesItsSubtreeButLeavesTheRecord) {
    XmlParseNode* root = ParseXmlText(u"<a x=1><b><c/>t</b><!--v--></a>", nullptr);
    ASSERT_NE(root, nullptr);
    auto* a = static_cast<XmlParseNode*>(root->items[0].data);
    // Clearing a child releases its name and subtree yet keeps its link to the parent, so the root
    // release still finds the record.
    ClearXmlParseNode(a);
    EXPECT_EQ(a->name, nullptr);
    EXPECT_EQ(a->items, nullptr);
    EXPECT_EQ(a->count, 0);
    EXPECT_EQ(a->capacity, 0);
    EXPECT_EQ(a->parent, root);
    ReleaseXmlParseTree(root);
}

// A verbatim item's open string points into the shared XmlVerbatimSections table, so releasing the
// tree must leave the table's strings readable, as the checks after it show.
TEST(XmlParseTree, ReleasingVerbatimItemsLeavesTheSectionTableIntact) {
    XmlParseNode* root = ParseXmlText(u"<![CDATA[x]]><PRE>y</PRE><!--z-->", nullptr);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->count, 3);
    EXPECT_EQ(static_cast<XmlParseVerbatim*>(root->items[1].data)->open, XmlVerbatimSections[1].open);
    ReleaseXmlParseTree(root);
    EXPECT_EQ(std::u16string(XmlVerbatimSections[0].open), u"<![CDATA[");
    EXPECT_EQ(std::u16string(XmlVerbatimSections[1].close), u"</PRE>");
    EXPECT_EQ(std::u16string(XmlVerbatimSections[3].close), u"-->");
}

// Clearing the root drops its arena; the next add makes a new one that the child b shares, and the
// attribute's value "d&amp;" in quotes is decoded to d&.
TEST(XmlParseTree, ARootClearedByHandTakesNewItemsAgain) {
    XmlParseNode* root = NewRoot();
    ASSERT_NE(AddXmlElement(root, HeapString(u"a"), 0), nullptr);
    ASSERT_NE(root->arena, nullptr);
    ClearXmlParseNode(root);
    EXPECT_EQ(root->arena, nullptr);
    EXPECT_EQ(root->count, 0);
    XmlParseNode* b = AddXmlElement(root, HeapString(u"b"), 0);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(AddXmlAttribute(b, HeapString(u"c"), HeapString(u"\"d&amp;\"")), nullptr);
    EXPECT_EQ(b->arena, root->arena);
    EXPECT_EQ(DumpXmlItems(root), "b{@c=d&}");
    ReleaseXmlParseTree(root);
}

// A cleared child has a null items array and capacity 0, yet AddXmlText can grow it again.
TEST(XmlParseTree, ClearingAChildKeepsItOpenToNewItems) {
    XmlParseNode* root = ParseXmlText(u"<a><b/>x</a>", nullptr);
    ASSERT_NE(root, nullptr);
    auto* a = static_cast<XmlParseNode*>(root->items[0].data);
    ClearXmlParseNode(a);
    ASSERT_NE(AddXmlText(a, HeapString(u"y")), nullptr);
    EXPECT_EQ(DumpXmlItems(a), "\"y\"");
    ReleaseXmlParseTree(root);
}

// The decoder looks for entities only where "&" stands, and the tokenizer for verbatim sections only where
// "<" stands: the tables must keep to that.
TEST(XmlParseTables, EveryEntityBeginsWithAnAmpersand) {
    // The table ends at a row whose text is null.
    for (const XmlEntityRow* row = XmlEntities; row->text != nullptr; ++row) EXPECT_EQ(row->text[0], u'&');
}

TEST(XmlParseTables, EveryVerbatimOpeningBeginsWithALessThanSign) {
    for (const XmlVerbatimSection* row = XmlVerbatimSections; row->open != nullptr; ++row) {
        EXPECT_EQ(row->open[0], u'<');
    }
}

// One lookup: a code and its expected message.
struct MessageCase {
    int32_t code;
    const char16_t* message;  // null: no row
};

class XmlParseErrorMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(XmlParseErrorMessageTest, LooksUpTheTable) {
    const char16_t* message = FindXmlParseErrorMessage(GetParam().code);
    if (GetParam().message == nullptr) {
        EXPECT_EQ(message, nullptr);
    } else {
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(std::u16string(message), GetParam().message);
    }
}

// Codes 10 and XmlParseOutOfMemory have no row, so the lookup returns null for them.
INSTANTIATE_TEST_SUITE_P(Table, XmlParseErrorMessageTest,
                         testing::Values(MessageCase{0, u"No error"}, MessageCase{1, u"No XML data"},
                                         MessageCase{3, u"Missing start tag name"},
                                         MessageCase{6, u"Unmatched end tag"},
                                         MessageCase{9, u"No elements found"}, MessageCase{10, nullptr},
                                         MessageCase{XmlParseOutOfMemory, nullptr}));

}  // namespace
