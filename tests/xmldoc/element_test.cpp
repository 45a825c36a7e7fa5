// The element tree: attribute lookup, case folding, containers, Reset and teardown of deep trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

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

// The tree of a document lives in the document's arena; items appended from outside it stay the caller's
// kind of object, owned and destroyed by their container all the same.
TEST(Document, ContainersOwnItemsAppendedWithNew) {
    CDocument document;
    CElement& root = document.GetRoot();
    root.AddChild().name = u"made by AddChild";
    auto* adopted = new CElement;
    adopted->name = u"adopted, with a name longer than any short string";
    adopted->AddChild().AddAttribute().value = u"a value long enough to need its own storage";
    root.GetChildren()->Append(adopted);
    root.AddChild().name = u"after";
    root.AddAttribute().name = u"Version";
    root.GetAttributes()->Append(new CAttribute{u"Adopted attribute name", u"adopted attribute value"});
    root.AddAttribute().name = u"last";
    EXPECT_EQ(DumpTree(root),
              "Document[Version=,Adopted attribute name=adopted attribute value,last=]{made by AddChild adopted, "
              "with a name longer than any short string{[=a value long enough to need its own storage]} after}");
    EXPECT_EQ(std::u16string(root.GetAttribute(u"adopted ATTRIBUTE name", u"none")), u"adopted attribute value");
    root.GetAttributes()->RemoveAll();
    EXPECT_EQ(root.GetAttributeCount(), 0);
    root.GetAttributes()->Append(new CAttribute{u"again", u"1"});
    root.AddAttribute().name = u"and";
    EXPECT_EQ(DumpTree(root).substr(0, 21), "Document[again=1,and=");
}

TEST(Document, ClearedElementsAndContainersFillAgain) {
    CDocument document;
    CElement& root = document.GetRoot();
    CElement& group = root.AddChild();
    for (int round = 0; round < 3; ++round) {
        group.name = u"group";
        for (int index = 0; index < 10; ++index) group.AddChild().AddAttribute().value = u"value of a child";
        EXPECT_EQ(group.GetChildren()->GetCount(), 10);
        group.GetChildren()->RemoveAll();
        EXPECT_NE(group.GetChildren(), nullptr);
        group.AddChild().name = u"only";
        EXPECT_EQ(DumpTree(group), "group{only}");
        group.Clear();
        EXPECT_EQ(group.GetChildren(), nullptr);
        EXPECT_EQ(group.GetAttributes(), nullptr);
        EXPECT_EQ(DumpTree(root), "Document{}");
    }
}

// Arrays past the size that shares a block get blocks of their own, given back as they are outgrown.
TEST(Document, WideElementsKeepOrderWhileGrowingAndAfterReset) {
    CDocument document;
    for (int round = 0; round < 2; ++round) {
        CElement& root = document.GetRoot();
        CElement& wide = root.AddChild();
        for (int index = 0; index < 100000; ++index) {
            wide.AddChild().name = std::u16string(1, char16_t(u'A' + index % 26));
            wide.AddAttribute().value = std::u16string(1, char16_t(u'a' + index % 26));
        }
        ASSERT_EQ(wide.GetChildren()->GetCount(), 100000);
        for (int index = 0; index < 100000; ++index) {
            ASSERT_EQ(wide.GetChildren()->GetAt(index)->name[0], char16_t(u'A' + index % 26));
            ASSERT_EQ(wide.GetAttributes()->GetAt(index)->value[0], char16_t(u'a' + index % 26));
        }
        document.Reset();
        EXPECT_EQ(DumpTree(document.GetRoot()), "Document");
    }
}

// An array a container outgrows is taken by the next container that grows through its size, while the
// containers keep growing side by side: no array is ever shared by two of them.
TEST(Document, ContainersGrowingSideBySideNeverShareAnArray) {
    CDocument document;
    std::vector<CElement*> elements;
    for (int index = 0; index < 40; ++index) elements.push_back(&document.GetRoot().AddChild());
    for (int round = 0; round < 70; ++round) {
        for (int index = 0; index < 40; ++index) {
            // Element i stops growing after i rounds, so the sizes of the arrays in use keep diverging.
            if (round >= index * 2 + 1) continue;
            elements[index]->AddChild().name = std::u16string(1, char16_t(u'A' + index % 26));
            elements[index]->AddAttribute().value = std::u16string(1, char16_t(u'0' + round % 10));
        }
    }
    for (int index = 0; index < 40; ++index) {
        const int expected = std::min(70, index * 2 + 1);
        ASSERT_EQ(elements[index]->GetChildren()->GetCount(), expected);
        for (int at = 0; at < expected; ++at) {
            ASSERT_EQ(elements[index]->GetChildren()->GetAt(at)->name[0], char16_t(u'A' + index % 26));
            ASSERT_EQ(elements[index]->GetAttributes()->GetAt(at)->value[0], char16_t(u'0' + at % 10));
        }
    }
}

// An element outside any document makes its children with new, whatever tree it later joins.
TEST(Element, AStandaloneElementAdoptedIntoADocumentKeepsItsOwnChildren) {
    CDocument document;
    auto standalone = std::make_unique<CElement>();
    standalone->name = u"standalone";
    standalone->AddChild().AddChild().name = u"grandchild with a long name";
    document.GetRoot().AddChild();
    document.GetRoot().GetChildren()->Append(standalone.release());
    document.GetRoot().GetChildren()->GetAt(1)->AddChild().name = u"added later";
    EXPECT_EQ(DumpTree(document.GetRoot()),
              "Document{ standalone{{grandchild with a long name} added later}}");
}
