// Windows only: the probe opens shared for reading alone, so a package someone is writing counts as 0.0.0.
#include <gtest/gtest.h>

#include <fstream>

#include "entry/package_version.h"
#include "tests/entry/sample_packages.h"
#include "tests/support/temp_files.h"

namespace {

TEST(PackageHeldForWritingTest, GivesTheDefaultVersion) {
    testing_support::TempDir dir;
    const auto path = dir.Write("package.xml", sample_packages::TextWithVersion("1.2.3"));
    {
        std::ofstream writer(path, std::ios::binary | std::ios::app);
        ASSERT_TRUE(writer.is_open());
        EXPECT_EQ(ReadPackageVersion(testing_support::WidePath(path)), kDefaultPackageVersion);
    }
    EXPECT_EQ(ReadPackageVersion(testing_support::WidePath(path)), u"1.2.3");
}

}  // namespace
