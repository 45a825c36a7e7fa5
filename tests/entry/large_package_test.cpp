// Packages far larger than a 32-bit process could hold are answered from what the version needs: a text
// read in windows ends at its first zero unit, and a binary package is read no further than its root's
// attributes. The files are sparse: their tails are holes that cost no disk.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "entry/package_version.h"
#include "tests/entry/sample_packages.h"
#include "tests/support/temp_files.h"

namespace {

struct LargeCase {
    const char* label;
    std::string start;  // the bytes the file begins with; zeros follow up to `size`
    uint64_t size;
};

void PrintTo(const LargeCase& row, std::ostream* out) { *out << row.label; }

class LargePackage : public testing::TestWithParam<LargeCase> {};

TEST_P(LargePackage, AnswersTheRootsVersion) {
    testing_support::TempDir dir;
    const auto file = dir.Write("large", GetParam().start);
    std::error_code sparse;
    std::filesystem::resize_file(file, GetParam().size, sparse);
    if (sparse) GTEST_SKIP() << "this file system cannot hold a sparse file of " << GetParam().size << " bytes";
    EXPECT_EQ(ReadPackageVersion(testing_support::WidePath(file)), u"3.1");
}

constexpr uint64_t kGiB = uint64_t{1} << 30;

INSTANTIATE_TEST_SUITE_P(
    Sparse, LargePackage,
    testing::Values(
        // An open root, then zeros: the text ends at the first of them, with its root still open.
        LargeCase{"text_of_3_GiB", "<Package Version=\"3.1\">", 3 * kGiB},
        LargeCase{"utf16le_text_of_3_GiB", "\xFF\xFE" + testing_support::Utf16LeBytes(u"<Package Version=\"3.1\">"),
                  3 * kGiB},
        // The records after the root's attributes are never read: here 5 GiB of them, all zero.
        LargeCase{"binary_with_a_5_GiB_tail", sample_packages::BinaryWithVersion(u"3.1"), 5 * kGiB}),
    [](const testing::TestParamInfo<LargeCase>& row) { return std::string(row.param.label); });

}  // namespace
