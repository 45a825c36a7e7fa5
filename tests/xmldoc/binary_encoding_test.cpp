// The primitives of the binary form as bytes: the worked example byte for byte, the longest string a record
// holds, and the refusal of a longer one.
#include "xmldoc/binary_encoding.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/binary_package.h"

namespace {

using KelXmlDoc::AppendBinaryCount;
using KelXmlDoc::AppendBinaryMarker;
using KelXmlDoc::AppendBinaryString;
using KelXmlDoc::kMaxBinaryStringUnits;

// The pieces are the marker, the root name Pkg with an empty text, an attribute count of 1 with
// Version=1.0, and a children count of 0. Together they must match the shared example package.
TEST(BinaryEncoding, WritesTheWorkedExampleByteForByte) {
    std::string bytes;
    AppendBinaryMarker(bytes);
    AppendBinaryString(bytes, u"Pkg");
    AppendBinaryString(bytes, u"");
    AppendBinaryCount(bytes, 1);
    AppendBinaryString(bytes, u"Version");
    AppendBinaryString(bytes, u"1.0");
    AppendBinaryCount(bytes, 0);
    EXPECT_EQ(bytes, testing_support::ExamplePackage());
}

TEST(BinaryEncoding, CountsAreLittleEndianTwosComplement) {
    std::string bytes;
    AppendBinaryCount(bytes, -1);
    AppendBinaryCount(bytes, 0x01020304);
    // Each count is four bytes, lowest first, so -1 becomes four 0xFF bytes and 0x01020304 comes
    // out reversed.
    EXPECT_EQ(bytes, std::string("\xFF\xFF\xFF\xFF\x04\x03\x02\x01", 8));
}

TEST(BinaryEncoding, IgnoredHeaderBytesGoFirstAndTheLengthCountsTheTerminator) {
    std::string bytes;
    AppendBinaryString(bytes, u"\U0001F600", 0xABCD);
    // 0xABCD is written lowest byte first, followed by the length 6, which covers the pair's two
    // units and the zero terminator at two bytes each.
    EXPECT_EQ(bytes, std::string("\xCD\xAB\x06\x00\x3D\xD8\x00\xDE\x00\x00", 10));
}

TEST(BinaryEncoding, TheLongestStringFillsTheLengthField) {
    std::string bytes;
    AppendBinaryString(bytes, std::u16string(kMaxBinaryStringUnits, u'x'));
    ASSERT_EQ(bytes.size(), 4 + 65534u);
    // A length field of 0xFFFE means 65534 bytes, so the longest string holds 32766 units plus the
    // terminator.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x00\xFE\xFF", 4));
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("x\0\0\0", 4));
}

TEST(BinaryEncoding, ALongerStringIsRefusedAndNothingIsWritten) {
    std::string bytes = "kept";
    // The refusal must leave the buffer as it was, so nothing may be appended before the length is
    // checked.
    EXPECT_THROW(AppendBinaryString(bytes, std::u16string(kMaxBinaryStringUnits + 1, u'x')), std::length_error);
    EXPECT_EQ(bytes, "kept");
}

}  // namespace
