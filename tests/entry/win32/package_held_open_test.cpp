// Windows only: whether the probe still reads a package that another handle holds open depends on that
// handle's access and sharing; the probe itself opens for reading and shares reading only.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "entry/package_version.h"
#include "tests/entry/sample_packages.h"
#include "tests/support/temp_files.h"
#include "tests/support/win32/held_file.h"

namespace {

using testing_support::HeldAccess;
using testing_support::HeldFile;
using testing_support::kShareNothing;
using testing_support::kShareReading;
using testing_support::kShareWriting;

struct HoldCase {
    const char* name;
    HeldAccess access;
    unsigned sharing;
    std::u16string expected;
};

void PrintTo(const HoldCase& row, std::ostream* out) { *out << row.name; }

class PackageHeldOpenTest : public testing::TestWithParam<HoldCase> {};

TEST_P(PackageHeldOpenTest, IsReadWhenTheOtherHandleSharesReadingAndCannotWrite) {
    const HoldCase& row = GetParam();
    testing_support::TempDir dir;
    const auto path = dir.Write("package.xml", sample_packages::TextWithVersion("1.2.3"));
    {
        HeldFile held(path, row.access, row.sharing);
        ASSERT_TRUE(held.IsOpen());
        EXPECT_EQ(ReadPackageVersion(testing_support::WidePath(path)), row.expected);
    }
    // Once the other handle is gone, nothing is left to stop the probe.
    EXPECT_EQ(ReadPackageVersion(testing_support::WidePath(path)), u"1.2.3");
}

INSTANTIATE_TEST_SUITE_P(
    Holds, PackageHeldOpenTest,
    testing::Values(HoldCase{"ReaderSharingReading", HeldAccess::Read, kShareReading, u"1.2.3"},
                    HoldCase{"ReaderSharingReadingAndWriting", HeldAccess::Read, kShareReading | kShareWriting,
                             u"1.2.3"},
                    HoldCase{"ReaderSharingNothing", HeldAccess::Read, kShareNothing, u"0.0.0"},
                    HoldCase{"WriterSharingReading", HeldAccess::ReadWrite, kShareReading, u"0.0.0"}),
    [](const testing::TestParamInfo<HoldCase>& test) { return std::string(test.param.name); });

}  // namespace
