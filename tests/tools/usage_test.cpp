// resver's help, its --version, and its answers to bad usage, run in-process.
#include <gtest/gtest.h>

#include <regex>

#include "tests/tools/case_label.h"
#include "tests/tools/resver_outcome.h"
#include "tools/resver/compare/library_version.h"
#include "tools/resver/usage.h"

namespace {

// Each fragment must appear somewhere in kUsage: every command's synopsis, each option, the reason
// names, the quoted comparison example, and the exit statuses 0, 1 and 2, each starting an
// indented line.
TEST(UsageTest, UsageListsEveryCommandAndExitStatus) {
    const std::string usage = resver::kUsage;
    for (const char* part :
         {"compare [--strict] VERSION PACKAGE", "compare-versions VERSION1 OP VERSION2", "version [--strict] PACKAGE...",
          "check PACKAGE...", "inspect [--json] PACKAGE...", "pack TEXT_PACKAGE BINARY_PACKAGE",
          "unpack [--encoding utf-8|utf-16le] BINARY_PACKAGE TEXT_PACKAGE", "set-version PACKAGE NEW_VERSION",
          "--help", "-h", "--version", "--strict", "--json", "--encoding", "not-found", "not-examined", "not-opened",
          "unsupported-mark", "text-ends-at-zero", "load-error", "no-root", "no-version", "declaration-root",
          "binary-ended", "\"1.01\" gt \"1.1\" and \"1.1\" gt \"1.01\"", "\n  0 ", "\n  1 ", "\n  2 "}) {
        // Streaming the fragment names the one that is missing when the search fails.
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
}

// --version must print exactly one line on standard output, the product name in parentheses and
// then the library version, write nothing to standard error, and exit with 0.
TEST(LibraryVersionTest, PrintsTheProjectVersionOnStandardOutputAndSucceeds) {
    const ResverOutcome outcome = RunResverWith({"--version"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, std::string("resver (OskResourceVersionControl) ") + resver::kLibraryVersion + "\n");
    EXPECT_EQ(outcome.err, "");
    // MAJOR.MINOR.PATCH, as CMake's project version gives it.
    EXPECT_TRUE(std::regex_match(resver::kLibraryVersion, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")))
        << resver::kLibraryVersion;
}

// Each parameter is a whole argument list that asks for help.
class HelpTest : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(HelpTest, PrintsUsageOnStandardOutputAndSucceeds) {
    const ResverOutcome outcome = RunResverWith(GetParam());
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, resver::kUsage);
    EXPECT_EQ(outcome.err, "");
}

// The inspect --help form shows that --help after a command still prints the full usage and
// succeeds.
INSTANTIATE_TEST_SUITE_P(Forms, HelpTest,
                         testing::Values(std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"},
                                         std::vector<std::string>{"inspect", "--help"}));

// One misuse: the arguments given, and the text the error line must carry right after "resver: ".
struct BadUsageCase {
    const char* label;
    std::vector<std::string> arguments;
    const char* reasonPart;
};

class BadUsageTest : public testing::TestWithParam<BadUsageCase> {};

// A misuse exits with 2, prints nothing on standard output, and writes exactly two lines to
// standard error: the reason, then the pointer to --help.
TEST_P(BadUsageTest, SaysWhatIsWrongInOneLineAndPointsToTheHelp) {
    const ResverOutcome outcome = RunResverWith(GetParam().arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    const std::string first = "resver: " + std::string(GetParam().reasonPart);
    // rfind from position 0 can only match at the start, so this checks that the error begins with
    // the prefix and the reason.
    EXPECT_EQ(outcome.err.rfind(first, 0), 0u) << outcome.err;
    const std::size_t lineEnd = outcome.err.find('\n');
    // Stops the case when there is no newline, because substr below needs a real position.
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_EQ(outcome.err.substr(lineEnd), "\ntry 'resver --help'\n") << outcome.err;
}

// The last two rows show that options are checked per command: --verbose is unknown, while --json
// is known but refused for version.
INSTANTIATE_TEST_SUITE_P(
    Table, BadUsageTest,
    testing::Values(BadUsageCase{"no_command", {}, "no command"},
                    BadUsageCase{"unknown_command", {"list", "pkg"}, "unknown command 'list'"},
                    BadUsageCase{"too_few", {"compare", "1.0"}, "compare takes VERSION PACKAGE"},
                    BadUsageCase{"too_many", {"set-version", "a", "b", "c"}, "set-version takes PACKAGE NEW_VERSION"},
                    BadUsageCase{"unknown_option", {"inspect", "--verbose", "pkg"}, "unknown option '--verbose'"},
                    BadUsageCase{"option_of_another_command", {"version", "--json", "pkg"},
                                 "--json does not apply to version"}),
    CaseLabel());

}  // namespace
