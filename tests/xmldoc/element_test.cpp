// The element tree: attribute lookup, case folding, containers, Reset and teardown of deep trees.
#include <gtest/gtest.h>

#include "platform/hresult_error.h"
#include "tests/support/small_stack.h"
#include "tests/xmldoc/tree_dump.h"
#include "xmldoc/document.h"

using KelXmlDoc::CAttribute;
using KelXmlDoc::CDocument;
using KelXmlDoc::CElement;
using KelXmlDoc::EqualNoCase;
using testing_support::DumpTree;

TEST(Document, NewDocumentHasAnEmptyRootNamedDocument) {
    CDocument document;
    const CElement& root = document.GetRoot();
    EXPECT_EQ(root.name, u"Document");
    EXPECT_TRUE(root.text.empty());
    EXPECT_EQ(root.GetAttributeCount(), 0);
    EXPECT_EQ(root.GetChildren(), nullptr);
    EXPECT_EQ(root.GetAttributes(), nullptr);
    const char16_t* fallback = u"0.0.0";
    EXPECT_EQ(root.GetAttribute(u"Version", fallback), fallback);
    EXPECT_TRUE(document.GetErrorText().empty());
}

struct NoCaseCase {
    const char16_t* a;
    const char16_t* b;
    bool equal;
};

TEST(EqualNoCase, FoldsOnlyAsciiLetters) {
    const char16_t* same = u"x";
    const NoCaseCase cases[] = {
        {u"ID", u"id", true},         {u"Version", u"vERSION", true}, {u"\u00C9", u"\u00E9", false},
        {u"a", u"ab", false},         {u"ab", u"a", false},           {u"", u"", true},
        {u"[", u"{", false},          {u"@", u"`", false},            {nullptr, u"", false},
        {u"", nullptr, false},        {nullptr, nullptr, true},       {same, same, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EqualNoCase(c.a, c.b), c.equal) << testing::PrintToString(c.a ? std::u16string(c.a) : u"(null)");
    }
}

TEST(Element, GetAttributeTakesTheFirstMatchIgnoringAsciiCase) {
    CElement element;
    auto add = [&](const char16_t* name, const char16_t* value) {
        CAttribute& attribute = element.AddAttribute();
        attribute.name = name;
        attribute.value = value;
    };
    add(u"version", u"4.5");
    add(u"Version", u"1.0");
    add(u"", u"nameless");
    add(u"\u00C9t\u00E9", u"summer");
    EXPECT_EQ(std::u16string(element.GetAttribute(u"Version", u"0.0.0")), u"4.5");
    EXPECT_EQ(std::u16string(element.GetAttribute(u"", u"none")), u"nameless");
    EXPECT_EQ(std::u16string(element.GetAttribute(u"\u00E9t\u00E9", u"none")), u"none");
    EXPECT_EQ(element.GetAttributeCount(), 4);
}

TEST(Container, GetAtOutsideTheItemsRaisesInvalidArg) {
    CElement element;
    element.AddChild().name = u"only";
    for (int32_t index : {-1, 1, 1000}) {
        try {
            element.GetChildren()->GetAt(index);
            ADD_FAILURE() << "index " << index << " was accepted";
        } catch (const HResultError& error) {
            EXPECT_EQ(error.Code(), hresult::kInvalidArg);
        }
    }
    EXPECT_EQ(element.GetChildren()->GetAt(0)->name, u"only");
}

TEST(Container, KeepsOrderWhileGrowingAndRemoveAllKeepsTheContainer) {
    CElement element;
    for (int index = 0; index < 1000; ++index) element.AddChild().name = std::u16string(1, char16_t(u'A' + index % 26));
    ASSERT_EQ(element.GetChildren()->GetCount(), 1000);
    for (int index = 0; index < 1000; ++index) {
        ASSERT_EQ(element.GetChildren()->GetAt(index)->name[0], char16_t(u'A' + index % 26));
    }
    element.GetChildren()->RemoveAll();
    EXPECT_NE(element.GetChildren(), nullptr);
    EXPECT_EQ(element.GetChildren()->GetCount(), 0);
}

TEST(Document, ResetLeavesAnEmptyRootNamedDocument) {
    CDocument document;
    CElement& root = document.GetRoot();
    root.name = u"Pkg";
    root.text = u"body";
    root.AddAttribute().name = u"Version";
    root.AddChild().AddChild().name = u"grandchild";
    document.Reset();
    EXPECT_EQ(DumpTree(document.GetRoot()), "Document");
    EXPECT_EQ(root.GetChildren(), nullptr);
    EXPECT_EQ(root.GetAttributes(), nullptr);
}

TEST(Element, DeepAndWideTreesAreReleasedWithASmallStack) {
    testing_support::RunWithStack(256 * 1024, [] {
        CDocument document;
        CElement* current = &document.GetRoot();
        for (int depth = 0; depth < 1000000; ++depth) {
            current->AddAttribute().name = u"a";
            current = &current->AddChild();
        }
        CElement& wide = document.GetRoot().AddChild();
        for (int index = 0; index < 100000; ++index) wide.AddChild().AddChild();
        document.Reset();
        EXPECT_EQ(DumpTree(document.GetRoot()), "Document");
    });
}
