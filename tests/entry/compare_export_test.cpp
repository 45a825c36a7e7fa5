// End to end through the library's exported function, as the host calls it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "OskResourceVersionControl.h"
#include "tests/entry/sample_packages.h"
#include "tests/support/temp_files.h"

namespace {

using testing_support::NarrowPath;
using testing_support::TempDir;

// One row of a table: the version text handed to the export, or null, and the sign it must answer
// (-1, 0 or 1).
struct VersionCase {
    const char* version;  // null for a null argument
    int expected;
};

// Google Test calls this to name a failing row; a null version is printed as "(null)" because
// streaming a null char pointer is undefined.
void PrintTo(const VersionCase& row, std::ostream* out) { *out << (row.version ? row.version : "(null)"); }

class MissingPackageTest : public testing::TestWithParam<VersionCase> {};

// A missing package counts as 0.0.0.
TEST_P(MissingPackageTest, ComparesAgainstTheDefault) {
    const VersionCase& row = GetParam();
    TempDir dir;
    const std::string missing = NarrowPath(dir.Path() / "missing.xml");
    // The package is absent in three ways, a path to no file, a null path and a directory, and
    // each must answer as the default would.
    EXPECT_EQ(CompareResPackageVersion(row.version, missing.c_str()), row.expected);
    EXPECT_EQ(CompareResPackageVersion(row.version, nullptr), row.expected);
    EXPECT_EQ(CompareResPackageVersion(row.version, NarrowPath(dir.Path()).c_str()), row.expected);
}

// Against the default "0.0.0": "0" has fewer fields and gives -1, "0..0.0." gives 0 because empty
// fields between dots are dropped, and "1" gives 1 on its first field.
const VersionCase kMissingCases[] = {
    {"0.0.0", 0}, {"0", -1}, {"0.0.0.0", 1}, {"1", 1}, {"", -1}, {nullptr, -1}, {"0..0.0.", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, MissingPackageTest, testing::ValuesIn(kMissingCases));

class TextPackageTest : public testing::TestWithParam<VersionCase> {};

TEST_P(TextPackageTest, ComparesAgainstTheRootsVersion) {
    const VersionCase& row = GetParam();
    TempDir dir;
    // In these rows "3" gives -1 against "3.0" because a missing trailing zero field still counts,
    // and "10" gives 1 because fields compare by value.
    const std::string path = NarrowPath(dir.Write("package.xml", sample_packages::TextWithVersion("3.0")));
    EXPECT_EQ(CompareResPackageVersion(row.version, path.c_str()), row.expected);
}

const VersionCase kTextCases[] = {
    {"3.0", 0}, {"3.1", 1}, {"2.9.9", -1}, {"3", -1}, {"3.0.0", 1}, {"10", 1}, {nullptr, -1},
};

INSTANTIATE_TEST_SUITE_P(Table, TextPackageTest, testing::ValuesIn(kTextCases));

TEST(BinaryPackageTest, ComparesAgainstTheRootsVersion) {
    TempDir dir;
    // "2.1.9" gives -1 against 2.1.13 because the third fields compare as 9 against 13, not as
    // text.
    const std::string path = NarrowPath(dir.Write("package.xmd", sample_packages::BinaryWithVersion(u"2.1.13")));
    EXPECT_EQ(CompareResPackageVersion("2.1.13", path.c_str()), 0);
    EXPECT_EQ(CompareResPackageVersion("2.1.9", path.c_str()), -1);
    EXPECT_EQ(CompareResPackageVersion("2.2", path.c_str()), 1);
}

}  // namespace
