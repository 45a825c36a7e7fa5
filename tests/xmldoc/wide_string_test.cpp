// CWideString: copies own their units, references only point at them, and every string stays NUL-terminated.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "xmldoc/wide_string.h"

namespace {

using KelXmlDoc::CWideString;

TEST(WideString, CopiesOwnTheirUnitsAndReferencesDoNot) {
    char16_t kept[] = u"kept elsewhere";
    CWideString reference;
    reference.Refer(kept, 4);
    EXPECT_EQ(reference, u"kept");
    EXPECT_EQ(reference.c_str(), kept);

    // A copy of a reference is a string of its own: changing the storage changes only the reference.
    CWideString copy = reference;
    CWideString assigned;
    assigned = reference;
    kept[0] = u'K';
    EXPECT_EQ(reference, u"Kept");
    EXPECT_EQ(copy, u"kept");
    EXPECT_EQ(assigned, u"kept");
    EXPECT_EQ(copy.c_str()[copy.size()], u'\0');

    // A move hands the units over and leaves the source empty.
    CWideString moved = std::move(copy);
    EXPECT_EQ(moved, u"kept");
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(copy.c_str()[0], u'\0');
}

TEST(WideString, AssignmentFromItsOwnUnitsHolds) {
    CWideString text = u"a text long enough to have needed storage of its own";
    text = text.View().substr(2, 4);
    EXPECT_EQ(text, u"text");
    text = text;
    EXPECT_EQ(text, std::u16string(u"text"));
    text.clear();
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text, u"");
}

}  // namespace
