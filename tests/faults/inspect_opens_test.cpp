// resver inspect opens a package at most twice: once for the library's own look at it (through which its
// bytes are read as well) and once to load it; and the version it shows is still the library's answer. The
// opens are counted through the platform's file-call table; a package that does not open is tried once.
#include <gtest/gtest.h>

#include <string>

#include "entry/package_version.h"
#include "tests/faults/file_call_faults.h"
#include "tests/support/binary_package.h"
#include "tests/support/temp_files.h"
#include "tests/tools/case_label.h"
#include "tests/tools/resver_outcome.h"

namespace {

using testing_support::FileCall;

struct OpenCase {
    const char* label;
    std::string bytes;
    bool json;
    std::string version;  // as inspect prints it
    int opens;
};

void PrintTo(const OpenCase& row, std::ostream* out) { *out << row.label; }

class InspectOpens : public testing::TestWithParam<OpenCase> {};

TEST_P(InspectOpens, LooksOnceAndLoadsOnce) {
    const OpenCase& row = GetParam();
    testing_support::TempDir dir;
    const std::string path = testing_support::NarrowPath(dir.Write("package", row.bytes));
    int opens = 0;
    ResverOutcome outcome;
    {
        const testing_support::InjectedFileFaults counted;
        outcome = row.json ? RunResverWith({"inspect", "--json", path}) : RunResverWith({"inspect", path});
        opens = counted.Calls(FileCall::Open);
    }
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(opens, row.opens);
    const std::string shown = row.json ? "\"version\":\"" + row.version + "\"" : "version: " + row.version + "\n";
    EXPECT_NE(outcome.out.find(shown), std::string::npos) << outcome.out;
    // The library's own answer, by itself.
    const std::u16string answer = ReadPackageVersion(testing_support::WidePath(path));
    EXPECT_EQ(std::string(answer.begin(), answer.end()), row.version);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InspectOpens,
    testing::Values(OpenCase{"text", "\xEF\xBB\xBF<P Version=\"1.2\"><Q/></P>", false, "1.2", 2},
                    OpenCase{"text_json", "<P Version=\"1.3\"/>", true, "1.3", 2},
                    OpenCase{"syntax_error", "<P Version=\"1.4\"></Q>", false, "0.0.0", 2},
                    OpenCase{"declaration_root", "<?xml version=\"1.0\"?><P Version=\"2\"/>", false, "1.0", 2},
                    OpenCase{"no_version", "<P/>", true, "0.0.0", 2},
                    OpenCase{"binary", testing_support::ExamplePackage(), false, "1.0", 2},
                    OpenCase{"binary_cut_short", testing_support::ExamplePackage().substr(0, 40), true, "0.0.0", 2}),
    CaseLabel());

TEST(InspectOpensOnce, APackageThatIsNotThereOrDoesNotOpenIsTriedOnce) {
    testing_support::TempDir dir;
    for (const std::string& path : {testing_support::NarrowPath(dir.Path() / "missing.xml"),
                                    testing_support::NarrowPath(dir.Path())}) {
        const testing_support::InjectedFileFaults counted;
        const ResverOutcome outcome = RunResverWith({"inspect", path});
        EXPECT_LE(counted.Calls(FileCall::Open), 1) << path;
        EXPECT_NE(outcome.out.find("version: 0.0.0\n"), std::string::npos) << outcome.out << outcome.err;
    }
}

}  // namespace
