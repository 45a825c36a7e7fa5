// The package version probe: existence, the header sniff that picks the load mode, and the root's version.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "entry/package_version.h"
#include "tests/entry/sample_packages.h"
#include "tests/support/temp_files.h"
#include "xmldoc/document.h"

namespace {

using testing_support::TempDir;
using testing_support::Utf16LeBytes;
using testing_support::WidePath;

// FileExists is true for a file and for a directory, and false for a missing name and for an empty
// path.
TEST(FileExistsTest, FindsFilesAndDirectoriesOnly) {
    TempDir dir;
    EXPECT_TRUE(FileExists(WidePath(dir.Write("package.xml", "<a/>"))));
    EXPECT_TRUE(FileExists(WidePath(dir.Path())));
    EXPECT_FALSE(FileExists(WidePath(dir.Path() / "missing.xml")));
    EXPECT_FALSE(FileExists(u""));
}

// One sniff case: a name for the report, the file's bytes and the load mode SniffLoadMode must
// pick.
struct SniffCase {
    const char* name;
    std::string bytes;
    int32_t expectedMode;
};

void PrintTo(const SniffCase& row, std::ostream* out) { *out << row.name; }

// The bytes are taken by value and changed in that copy, so kBinary stays as it is for every other
// row.
std::string WithByteChanged(std::string bytes, std::size_t index, char value) {
    bytes[index] = value;
    return bytes;
}

class SniffLoadModeTest : public testing::TestWithParam<SniffCase> {};

TEST_P(SniffLoadModeTest, ChoosesTheModeFromTheMarkerSlot) {
    const SniffCase& row = GetParam();
    TempDir dir;
    const auto path = dir.Write("package", row.bytes);
    int32_t mode = -1;
    // The sniff must succeed for every row, including an empty file; only a failed open makes it
    // return false.
    ASSERT_TRUE(SniffLoadMode(WidePath(path), &mode));
    EXPECT_EQ(mode, row.expectedMode);
    // The probe's handle is closed again: a file still open could not be removed on Windows.
    EXPECT_TRUE(std::filesystem::remove(path));
}

// In the rows below, changing byte 0 or 3 still gives binary, while changing byte 6 or 11, or
// cutting the file to 10 or 11 bytes, gives text. So the marker's bytes reach up to index 11,
// where its closing zero lies.
const std::string kBinary = sample_packages::BinaryWithVersion(u"1.0");

const SniffCase kSniffCases[] = {
    {"binary", kBinary, KelXmlDoc::LoadModeBinary},
    {"header bytes are not examined", WithByteChanged(WithByteChanged(kBinary, 0, '\xFF'), 3, '\x7F'),
     KelXmlDoc::LoadModeBinary},
    {"one marker byte changed", WithByteChanged(kBinary, 6, 'Y'), KelXmlDoc::LoadModeText},
    {"last marker byte changed", WithByteChanged(kBinary, 11, '\x01'), KelXmlDoc::LoadModeText},
    {"marker cut short", kBinary.substr(0, 10), KelXmlDoc::LoadModeText},
    {"only the marker's closing zero missing", kBinary.substr(0, 11), KelXmlDoc::LoadModeText},
    {"short text", "<a/>", KelXmlDoc::LoadModeText},
    {"empty", "", KelXmlDoc::LoadModeText},
    {"utf-16 text", "\xFF\xFE" + Utf16LeBytes(u"<?xml version=\"1.0\"?><Package/>"), KelXmlDoc::LoadModeText},
};

INSTANTIATE_TEST_SUITE_P(Table, SniffLoadModeTest, testing::ValuesIn(kSniffCases));

// A missing file and a directory both fail, and mode keeps the -1 it held before the call.
TEST(SniffLoadModeFailureTest, FailsWhenNothingCanBeOpened) {
    TempDir dir;
    int32_t mode = -1;
    EXPECT_FALSE(SniffLoadMode(WidePath(dir.Path() / "missing.xml"), &mode));
    EXPECT_FALSE(SniffLoadMode(WidePath(dir.Path()), &mode));
    EXPECT_EQ(mode, -1);
}

// Each path that has nothing to read answers kDefaultPackageVersion rather than failing.
TEST(ReadPackageVersionTest, NothingToReadGivesTheDefault) {
    TempDir dir;
    EXPECT_EQ(ReadPackageVersion(WidePath(dir.Path() / "missing.xml")), kDefaultPackageVersion);
    EXPECT_EQ(ReadPackageVersion(WidePath(dir.Path())), kDefaultPackageVersion);
    EXPECT_EQ(ReadPackageVersion(u""), kDefaultPackageVersion);
}

struct PackageCase {
    const char* name;
    std::string bytes;
    std::u16string expectedVersion;
};

void PrintTo(const PackageCase& row, std::ostream* out) { *out << row.name; }

class ReadPackageVersionTest : public testing::TestWithParam<PackageCase> {};

// Removing the file afterwards checks that reading the version left no handle open.
TEST_P(ReadPackageVersionTest, ReadsTheRootsVersion) {
    const PackageCase& row = GetParam();
    TempDir dir;
    const auto path = dir.Write("package", row.bytes);
    EXPECT_EQ(ReadPackageVersion(WidePath(path)), row.expectedVersion);
    EXPECT_TRUE(std::filesystem::remove(path));
}

// Only the root's attribute counts: an inner Version gives the default, and the lower-case name
// "version" is accepted. An empty value is returned as empty rather than replaced. A declaration
// is taken as the root, so its "1.0" wins over the element's "2.3", and a declaration without a
// version gives the default. A full-width digit is returned unchanged. A syntax error and an empty
// file give the default.
const PackageCase kPackageCases[] = {
    {"root version", sample_packages::TextWithVersion("1.2.3"), u"1.2.3"},
    {"only an inner version", "<Package><Item Version=\"9.9\"/></Package>", u"0.0.0"},
    {"lower-case name", "<Package version=\"4.5\"/>", u"4.5"},
    {"empty version", "<Package Version=\"\"/>", u""},
    {"declaration is the root", "<?xml version=\"1.0\"?><Package Version=\"2.3\"/>", u"1.0"},
    {"declaration without version", "<?xml encoding=\"utf-8\"?><Package Version=\"2.3\"/>", u"0.0.0"},
    {"utf-16 with declaration",
     "\xFF\xFE" + Utf16LeBytes(u"<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n<Package Version=\"2.3\"/>"),
     u"1.0"},
    {"utf-8 with mark", "\xEF\xBB\xBF<Package Version=\"7.\xEF\xBC\x91\"/>", u"7.\uFF11"},
    {"syntax error", "<Package Version=\"1.2.3\"></>", u"0.0.0"},
    {"empty file", "", u"0.0.0"},
    {"binary", sample_packages::BinaryWithVersion(u"3.1.4"), u"3.1.4"},
};

INSTANTIATE_TEST_SUITE_P(Table, ReadPackageVersionTest, testing::ValuesIn(kPackageCases));

}  // namespace
