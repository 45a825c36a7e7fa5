// What the export answers for hostile or odd arguments: wildcards, very long paths, arbitrary version bytes,
// and the example binary package byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "OskResourceVersionControl.h"
#include "entry/version_compare.h"
#include "tests/support/binary_package.h"
#include "tests/support/temp_files.h"

using testing_support::NarrowPath;
using testing_support::TempDir;

// The package written byte for byte from the example must answer its root's version, 1.0.
TEST(ExportBadInput, TheExampleBinaryPackageAnswersItsVersion) {
    TempDir dir;
    const std::string path = NarrowPath(dir.Write("example.xmd", testing_support::ExamplePackage()));
    EXPECT_EQ(CompareResPackageVersion("1.0", path.c_str()), 0);
    EXPECT_EQ(CompareResPackageVersion("1.1", path.c_str()), 1);
    EXPECT_EQ(CompareResPackageVersion("0.9", path.c_str()), -1);
}

// The folder holds a matching package.xml whose version is 7.0, yet each pattern answers 0 against
// "0.0.0", so the pattern is never expanded to that file.
TEST(ExportBadInput, AWildcardPathIsNeverOpened) {
    TempDir dir;
    dir.Write("package.xml", std::string("<p Version=\"7.0\"/>"));
    for (const char* pattern : {"*.xml", "packag?.xml", "*"}) {
        const std::string path = NarrowPath(dir.Path() / pattern);
        EXPECT_EQ(CompareResPackageVersion("0.0.0", path.c_str()), 0) << pattern;
    }
}

// Paths this long name no file here, so each answer is the default's: "0.0.0" gives 0 and "0.0.1"
// gives 1 on its third field.
TEST(ExportBadInput, AVeryLongPathAnswersTheDefault) {
    TempDir dir;
    for (std::size_t length : {300u, 5000u, 100000u}) {
        const std::string path = NarrowPath(dir.Path()) + "/" + std::string(length, 'x') + ".xml";
        EXPECT_EQ(CompareResPackageVersion("0.0.0", path.c_str()), 0) << length;
        EXPECT_EQ(CompareResPackageVersion("0.0.1", path.c_str()), 1) << length;
    }
}

// The expected answers come from WidenArgument and CompareVersionTexts, so the export must agree
// with its own conversion and ordering for any bytes. The bytes run from 1 to 255, since a zero
// byte would end the C string.
TEST(ExportBadInput, ArbitraryVersionBytesCompareAsTheirConvertedText) {
    TempDir dir;
    const std::string package = NarrowPath(dir.Write("package.xml", std::string("<p Version=\"2.5\"/>")));
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) everyByte.push_back(static_cast<char>(byte));
    const std::string versions[] = {everyByte, "\xFF\xFE\x80", "2.5\x80", "....", "2.-5", std::string(100000, '9')};
    for (const std::string& version : versions) {
        const int expected = CompareVersionTexts(WidenArgument(version.c_str()), u"2.5");
        EXPECT_EQ(CompareResPackageVersion(version.c_str(), package.c_str()), expected);
        // With the arguments swapped, the package path becomes the version and the version bytes
        // become a path that names no package, so the answer is that path compared with "0.0.0".
        EXPECT_EQ(CompareResPackageVersion(package.c_str(), version.c_str()),
                  CompareVersionTexts(WidenArgument(package.c_str()), u"0.0.0"));
    }
}
