// The export's byte-string arguments as wide text.
#include <gtest/gtest.h>

#include "entry/version_compare.h"

namespace {

// A null argument becomes empty text instead of failing.
TEST(WidenArgumentTest, NullIsEmptyText) { EXPECT_EQ(WidenArgument(nullptr), u""); }

TEST(WidenArgumentTest, EmptyStaysEmpty) { EXPECT_EQ(WidenArgument(""), u""); }

TEST(WidenArgumentTest, AsciiKeepsEveryByteAndDropsTheTerminator) {
    const std::u16string wide = WidenArgument("2.1.13 /tmp/p.xml");
    EXPECT_EQ(wide, u"2.1.13 /tmp/p.xml");
    // 17 is the input's byte count: one unit per ASCII byte, no terminator.
    EXPECT_EQ(wide.size(), 17u);
}

}  // namespace
