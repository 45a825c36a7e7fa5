// resver check: silent with status 0 when every package loads with a Version of its own, otherwise every
// problem on standard error in the form compilers use, FILE:LINE:COLUMN: where the parser gave a place.
#include <gtest/gtest.h>

#include "tests/support/binary_package.h"
#include "tests/support/temp_files.h"
#include "tests/tools/case_label.h"
#include "tests/tools/package_bytes.h"
#include "tests/tools/resver_outcome.h"

namespace {

using testing_support::NarrowPath;
using testing_support::TempDir;

// One row: the bytes written to package.xml, and the expected standard error with the path left
// off the front of each line.
struct CheckCase {
    const char* label;
    std::string bytes;
    std::string problems;  // each line after "FILE"
};

class CheckTest : public testing::TestWithParam<CheckCase> {};

// The status is 1 exactly when the row expects a problem and 0 otherwise; standard output stays
// empty either way.
TEST_P(CheckTest, ReportsEachProblemOnItsOwnLine) {
    TempDir folder;
    const std::string path = NarrowPath(folder.Write("package.xml", GetParam().bytes));
    const ResverOutcome outcome = RunResverWith({"check", path});
    EXPECT_EQ(outcome.status, GetParam().problems.empty() ? 0 : 1);
    EXPECT_EQ(outcome.out, "");
    std::string expected;
    std::size_t start = 0;
    // Puts the path before each line of problems, e.g. ":1:15: ...\n" becomes path + ":1:15:
    // ...\n"; every non-empty problems text ends with "\n", so each search finds one and start
    // moves past it.
    while (start < GetParam().problems.size()) {
        const std::size_t end = GetParam().problems.find('\n', start);
        expected += path + GetParam().problems.substr(start, end + 1 - start);
        start = end + 1;
    }
    EXPECT_EQ(outcome.err, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckTest,
    testing::Values(
        CheckCase{"text_with_version", kUtf8Mark + "<P Version=\"1\"/>", ""},
        CheckCase{"binary_with_version", BinaryPackage(u"P", {{u"Version", u"1"}}), ""},
        CheckCase{"empty_version_is_a_version", "<P Version=\"\"/>", ""},
        CheckCase{"syntax_error", "<P Version=\"1\">\n  <Q></R>\n</P>",
                  ":2:10: the text does not load: Unmatched end tag\n"},
        CheckCase{"unclosed_quote", "<P Version=\"1>", ":1:15: the text does not load: Unmatched quote\n"},
        CheckCase{"no_version", "<P/>", ": the root element \"P\" has no Version attribute\n"},
        CheckCase{"no_root", "",
                  ": the library finds no element in the text, so there is no root element to hold a Version "
                  "attribute\n"},
        CheckCase{"declaration",
                  "<?xml version=\"1.0\"?><P Version=\"2\"/>",
                  ": the root is the XML declaration at the head of the text, so the version read is the "
                  "declaration's version attribute, not the package's\n"},
        CheckCase{"binary_cut_short", testing_support::ExamplePackage().substr(0, 66),
                  ": the binary data ends at byte 66, before the records it announces; the records from there on "
                  "read as empty\n"}),
    CaseLabel());

// The missing path fails the run yet also.xml after it is still checked; only the missing path is
// named on standard error.
TEST(CheckTest, EveryPackageIsCheckedAndOneProblemFailsTheRun) {
    TempDir folder;
    const std::string good = NarrowPath(folder.Write("good.xml", "<P Version=\"1\"/>"));
    const std::string missing = NarrowPath(folder.Path() / "absent.xml");
    const std::string also = NarrowPath(folder.Write("also.xml", "<P Version=\"2\"/>"));

    EXPECT_EQ(RunResverWith({"check", good, also}).status, 0);
    const ResverOutcome outcome = RunResverWith({"check", good, missing, also});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, missing + ": nothing exists at this path\n");
}

TEST(CheckTest, StandardInputIsNamedDash) {
    const ResverOutcome outcome = RunResverWith({"check", "-"}, "<P>\n<Q></R>");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "-:2:8: the text does not load: Unmatched end tag\n");
}

}  // namespace
