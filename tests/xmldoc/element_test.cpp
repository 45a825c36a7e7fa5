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

// A new document's root has no child or attribute container at all: both getters return null
// rather than an empty container.
TEST(Document, NewDocumentHasAnEmptyRootNamedDocument) {
    CDocument document;
    const CElement& root = document.GetRoot();
    EXPECT_EQ(root.name, u"Document");
    EXPECT_TRUE(root.text.empty());
    EXPECT_EQ(root.GetAttributeCount(), 0);
    EXPECT_EQ(root.GetChildren(), nullptr);
    EXPECT_EQ(root.GetAttributes(), nullptr);
    const char16_t* fallback = u"0.0.0";
    // EXPECT_EQ on two const char16_t* compares the pointers, so this checks that GetAttribute
    // hands back the fallback pointer itself when nothing matches, not a copy of its text.
    EXPECT_EQ(root.GetAttribute(u"Version", fallback), fallback);
    EXPECT_TRUE(document.GetErrorText().empty());
}

// One row for EqualNoCase: two strings, either of which may be null, and whether they should
// compare equal.
struct NoCaseCase {
    const char16_t* a;
    const char16_t* b;
    bool equal;
};

TEST(EqualNoCase, FoldsOnlyAsciiLetters) {
    const char16_t* same = u"x";
    // Only A–Z and a–z fold. 'É' and 'é', '[' and '{', '@' and '`' each differ by the same 0x20
    // bit that separates a letter's cases, so all must stay unequal. A null compares equal only to
    // another null, and a string is never equal to its own prefix.
    const NoCaseCase cases[] = {
        {u"ID", u"id", true},         {u"Version", u"vERSION", true}, {u"\u00C9", u"\u00E9", false},
        {u"a", u"ab", false},         {u"ab", u"a", false},           {u"", u"", true},
        {u"[", u"{", false},          {u"@", u"`", false},            {nullptr, u"", false},
        {u"", nullptr, false},        {nullptr, nullptr, true},       {same, same, true},
    };
    for (const auto& c : cases) {
        // The failure message prints "(null)" for a null row, since a u16string cannot be built
        // from a null pointer.
        EXPECT_EQ(EqualNoCase(c.a, c.b), c.equal) << testing::PrintToString(c.a ? std::u16string(c.a) : u"(null)");
    }
}

TEST(Element, GetAttributeTakesTheFirstMatchIgnoringAsciiCase) {
    CElement element;
    auto add = [&](const char16_t* name, const char16_t* value) {
        element.AddAttribute(name, value);
    };
    add(u"version", u"4.5");
    add(u"Version", u"1.0");
    add(u"", u"nameless");
    add(u"\u00C9t\u00E9", u"summer");
    // "version" was added before "Version", so a case-blind lookup stops at the first and returns
    // 4.5, not 1.0.
    EXPECT_EQ(std::u16string(element.GetAttribute(u"Version", u"0.0.0")), u"4.5");
    EXPECT_EQ(std::u16string(element.GetAttribute(u"", u"none")), u"nameless");
    // Folding stops at ASCII, so "été" misses "Été" and the fallback comes back.
    EXPECT_EQ(std::u16string(element.GetAttribute(u"\u00E9t\u00E9", u"none")), u"none");
    // Duplicate names and the empty name are each stored, so all four adds are counted.
    EXPECT_EQ(element.GetAttributeCount(), 4);
}

TEST(Container, GetAtOutsideTheItemsRaisesInvalidArg) {
    CElement element;
    element.AddChild().SetName(u"only");
    // -1 lies below the items, 1 is one past the only item and 1000 is far past it. Each must
    // raise HResultError with kInvalidArg.
    for (int32_t index : {-1, 1, 1000}) {
        try {
            element.GetChildren()->GetAt(index);
            ADD_FAILURE() << "index " << index << " was accepted";
        } catch (const HResultError& error) {
            EXPECT_EQ(error.Code(), hresult::kInvalidArg);
        }
    }
    // Index 0 still works after the refused lookups, so a failed GetAt leaves the container as it
    // was.
    EXPECT_EQ(element.GetChildren()->GetAt(0)->name, u"only");
}

TEST(Container, KeepsOrderWhileGrowingAndRemoveAllKeepsTheContainer) {
    CElement element;
    // The names cycle through A–Z, so child 27 is 'B'. A thousand adds make the array grow many
    // times, and each move must keep every child in its place.
    for (int index = 0; index < 1000; ++index) element.AddChild().SetName(std::u16string(1, char16_t(u'A' + index % 26)));
    ASSERT_EQ(element.GetChildren()->GetCount(), 1000);
    for (int index = 0; index < 1000; ++index) {
        ASSERT_EQ(element.GetChildren()->GetAt(index)->name[0], char16_t(u'A' + index % 26));
    }
    element.GetChildren()->RemoveAll();
    // RemoveAll empties the container but keeps it, unlike Reset and Clear, which leave the
    // getters null.
    EXPECT_NE(element.GetChildren(), nullptr);
    EXPECT_EQ(element.GetChildren()->GetCount(), 0);
}

TEST(Document, ResetLeavesAnEmptyRootNamedDocument) {
    CDocument document;
    CElement& root = document.GetRoot();
    root.SetName(u"Pkg");
    root.SetText(u"body");
    root.AddAttribute(u"Version", u"");
    root.AddChild().AddChild().SetName(u"grandchild");
    // The reference taken before Reset still names the root afterwards. Reset restores the name
    // "Document" and drops text, attributes and children.
    document.Reset();
    EXPECT_EQ(DumpTree(document.GetRoot()), "Document");
    EXPECT_EQ(root.GetChildren(), nullptr);
    EXPECT_EQ(root.GetAttributes(), nullptr);
}

TEST(Element, DeepAndWideTreesAreReleasedWithASmallStack) {
    // A teardown that recursed once per level would need far more than 256 KiB for a million
    // levels, so this passes only if releasing the chain takes little stack per level.
    testing_support::RunWithStack(256 * 1024, [] {
        CDocument document;
        CElement* current = &document.GetRoot();
        for (int depth = 0; depth < 1000000; ++depth) {
            // Each level also holds an attribute, so the chain's attribute containers have to be
            // released along with its children.
            current->AddAttribute(u"a", u"");
            current = &current->AddChild();
        }
        CElement& wide = document.GetRoot().AddChild();
        // A hundred thousand siblings, each with one child, make the tree wide as well as deep.
        for (int index = 0; index < 100000; ++index) wide.AddChild().AddChild();
        document.Reset();
        EXPECT_EQ(DumpTree(document.GetRoot()), "Document");
    });
}

// Every string of a tree is a copy in the tree's storage: what it was set from may go at once.
TEST(Element, StringsAreCopiedIntoTheTree) {
    CDocument document;
    CElement& root = document.GetRoot();
    {
        std::u16string name = u"a name that goes before the tree does";
        std::u16string value = u"4.5";
        root.SetName(name);
        CAttribute& attribute = root.AddAttribute(u"Version", value);
        root.AddChild().SetText(name);
        // The sources of the name and the value are overwritten while the tree is still in use.
        // The checks below then see the values as they were when set.
        name.assign(name.size(), u'x');
        value = u"9.9";
        EXPECT_EQ(root.name, u"a name that goes before the tree does");
        // The lowercase "version" finds "Version", and the value read is still "4.5" after its
        // source became "9.9".
        EXPECT_EQ(std::u16string(root.GetAttribute(u"version", nullptr)), u"4.5");
        // SetAttributeValue replaces the value of the attribute that AddAttribute returned. Its
        // source leaves scope at the closing brace.
        root.SetAttributeValue(attribute, value);
    }
    // name and value are destroyed by now, yet both the child's text and the attribute's new value
    // are still held by the tree.
    EXPECT_EQ(DumpTree(root),
              "a name that goes before the tree does[Version=9.9]{\"a name that goes before the tree does\"}");
}

// An element made on its own is the root of a tree of its own: it holds its children and strings as a
// document's root does, and clearing it starts that tree afresh.
TEST(Element, AStandaloneElementIsTheRootOfItsOwnTree) {
    CElement standalone;
    // A second round shows that a cleared standalone element fills again as a fresh one would.
    for (int round = 0; round < 2; ++round) {
        standalone.SetName(u"standalone");
        standalone.AddChild().AddChild().SetName(u"grandchild with a long name");
        standalone.AddAttribute(u"Version", u"1.0");
        EXPECT_EQ(DumpTree(standalone), "standalone[Version=1.0]{{grandchild with a long name}}");
        standalone.Clear();
        // Clear drops the name as well, so the dump is empty, unlike a document's Reset, which
        // leaves "Document".
        EXPECT_EQ(DumpTree(standalone), "");
    }
}

TEST(Document, ClearedElementsAndContainersFillAgain) {
    CDocument document;
    CElement& root = document.GetRoot();
    CElement& group = root.AddChild();
    for (int round = 0; round < 3; ++round) {
        group.SetName(u"group");
        // Ten children, each with an attribute that has an empty name, are added in every round.
        for (int index = 0; index < 10; ++index) group.AddChild().AddAttribute(u"", u"value of a child");
        EXPECT_EQ(group.GetChildren()->GetCount(), 10);
        group.GetChildren()->RemoveAll();
        EXPECT_NE(group.GetChildren(), nullptr);
        group.AddChild().SetName(u"only");
        // After RemoveAll, a single new child is the only one seen: none of the ten removed
        // children come back.
        EXPECT_EQ(DumpTree(group), "group{only}");
        group.Clear();
        EXPECT_EQ(group.GetChildren(), nullptr);
        EXPECT_EQ(group.GetAttributes(), nullptr);
        // The cleared group stays in the root as a child with no name, shown as the empty braces.
        EXPECT_EQ(DumpTree(root), "Document{}");
    }
}

// Arrays past the size that shares a block get blocks of their own, given back as they are outgrown.
TEST(Document, WideElementsKeepOrderWhileGrowingAndAfterReset) {
    CDocument document;
    // The second round builds on the storage that Reset gave back, and order must hold again.
    for (int round = 0; round < 2; ++round) {
        CElement& root = document.GetRoot();
        CElement& wide = root.AddChild();
        for (int index = 0; index < 100000; ++index) {
            wide.AddChild().SetName(std::u16string(1, char16_t(u'A' + index % 26)));
            // Attributes grow beside the children, so two arrays of the same element grow through
            // the same sizes at once.
            wide.AddAttribute(u"", std::u16string(1, char16_t(u'a' + index % 26)));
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
    // Forty children of the root, each of which gets its own children and attributes below.
    for (int index = 0; index < 40; ++index) elements.push_back(&document.GetRoot().AddChild());
    for (int round = 0; round < 70; ++round) {
        for (int index = 0; index < 40; ++index) {
            // Element i stops growing after i rounds, so the sizes of the arrays in use keep diverging.
            if (round >= index * 2 + 1) continue;
            elements[index]->AddChild().SetName(std::u16string(1, char16_t(u'A' + index % 26)));
            elements[index]->AddAttribute(u"", std::u16string(1, char16_t(u'0' + round % 10)));
        }
    }
    for (int index = 0; index < 40; ++index) {
        // For example, index 3 expects 7 items, and index 39 expects min(70, 79) = 70.
        const int expected = std::min(70, index * 2 + 1);
        ASSERT_EQ(elements[index]->GetChildren()->GetCount(), expected);
        for (int at = 0; at < expected; ++at) {
            ASSERT_EQ(elements[index]->GetChildren()->GetAt(at)->name[0], char16_t(u'A' + index % 26));
            // Each element gets one attribute per round from round 0, so position at holds round
            // at's digit. An array shared with another element would show a wrong letter or digit
            // here.
            ASSERT_EQ(elements[index]->GetAttributes()->GetAt(at)->value[0], char16_t(u'0' + at % 10));
        }
    }
}
