// resver compare and resver version end to end, against real package files.
#include <gtest/gtest.h>

#include "tests/support/temp_files.h"
#include "tests/tools/case_label.h"
#include "tests/tools/package_bytes.h"
#include "tests/tools/resver_outcome.h"

namespace {

using testing_support::NarrowPath;
using testing_support::TempDir;

struct CompareCase {
    const char* label;
    std::vector<std::string> versionArguments;  // what goes between "compare" and the package
    std::string printed;
};

class CompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareTest, PrintsTheExportsAnswer) {
    TempDir folder;
    const std::string path = NarrowPath(folder.Write("package.xml", kUtf8Mark + "<Package Version=\"1.2.3\"/>"));
    std::vector<std::string> arguments{"compare"};
    arguments.insert(arguments.end(), GetParam().versionArguments.begin(), GetParam().versionArguments.end());
    arguments.push_back(path);

    const ResverOutcome outcome = RunResverWith(arguments);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, GetParam().printed);
    EXPECT_EQ(outcome.err, "");
}

INSTANTIATE_TEST_SUITE_P(Table, CompareTest,
                         testing::Values(CompareCase{"equal", {"1.2.3"}, "0\n"},
                                         CompareCase{"after", {"1.2.4"}, "1\n"},
                                         CompareCase{"before", {"1.2.2"}, "-1\n"},
                                         CompareCase{"fewer_fields", {"1.2"}, "-1\n"},
                                         CompareCase{"by_value_not_text", {"1.10"}, "1\n"},
                                         CompareCase{"negative_after_dashes", {"--", "-1"}, "-1\n"},
                                         CompareCase{"empty_version", {""}, "-1\n"}),
                         CaseLabel());

TEST(CompareTest, MissingPackageComparesWithZeroVersion) {
    TempDir folder;
    const std::string path = NarrowPath(folder.Path() / "absent.xml");
    EXPECT_EQ(RunResverWith({"compare", "0.0.0", path}).out, "0\n");
    EXPECT_EQ(RunResverWith({"compare", "0.0.0.0", path}).out, "1\n");
}

struct VersionCase {
    const char* label;
    std::string packageBytes;  // empty: no file at all
    std::string printed;
};

class VersionTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionTest, PrintsTheVersionInUtf8) {
    TempDir folder;
    const auto path = GetParam().packageBytes.empty() ? folder.Path() / "absent.xml"
                                                      : folder.Write("package", GetParam().packageBytes);
    const ResverOutcome outcome = RunResverWith({"version", NarrowPath(path)});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, GetParam().printed);
    EXPECT_EQ(outcome.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, VersionTest,
    testing::Values(
        VersionCase{"utf8_text", kUtf8Mark + "<Package Version=\"4.5.6\"/>", "4.5.6\n"},
        VersionCase{"missing", "", "0.0.0\n"},
        VersionCase{"no_version_attribute", kUtf8Mark + "<Package Name=\"x\"/>", "0.0.0\n"},
        VersionCase{"empty_version_attribute", kUtf8Mark + "<Package Version=\"\"/>", "\n"},
        VersionCase{"utf16_text_non_ascii", "\xFF\xFE" + testing_support::Utf16LeBytes(u"<P Version=\"2.\u00E9\u7248\"/>"),
                    "2.\xC3\xA9\xE7\x89\x88\n"},
        VersionCase{"binary_pair", BinaryPackage(u"Pkg", {{u"Version", u"1.\U0001F600"}}), "1.\xF0\x9F\x98\x80\n"},
        VersionCase{"binary_lone_surrogate", BinaryPackage(u"Pkg", {{u"Version", std::u16string{u'1', u'.', char16_t{0xD800}}}}),
                    "1.\xEF\xBF\xBD\n"}),
    CaseLabel());

}  // namespace
