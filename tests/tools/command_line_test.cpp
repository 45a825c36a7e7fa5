// Taking resver's command line apart: what each accepted form means, and why each bad one is refused.
#include "tools/resver/command_line.h"

#include <gtest/gtest.h>

#include "tests/tools/argument_list.h"
#include "tests/tools/case_label.h"

namespace {

struct AcceptedCase {
    const char* label;
    std::vector<std::string> arguments;
    resver::Command command;
    bool json;
    const char* version;  // null when the command takes none
    const char* package;
    const char* target = nullptr;  // pack's BINARY_PACKAGE
};

class AcceptedCommandLineTest : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedCommandLineTest, ParsesToTheCommandAndItsOperands) {
    const AcceptedCase& wanted = GetParam();
    ArgumentList arguments(wanted.arguments);
    resver::CommandLine parsed;
    std::string problem;
    ASSERT_TRUE(resver::ParseCommandLine(arguments.Count(), arguments.Values(), &parsed, &problem)) << problem;
    EXPECT_EQ(parsed.command, wanted.command);
    EXPECT_EQ(parsed.json, wanted.json);
    if (wanted.version == nullptr) {
        EXPECT_EQ(parsed.version, nullptr);
    } else {
        ASSERT_NE(parsed.version, nullptr);
        EXPECT_STREQ(parsed.version, wanted.version);
    }
    if (wanted.package == nullptr) {
        EXPECT_EQ(parsed.package, nullptr);
    } else {
        ASSERT_NE(parsed.package, nullptr);
        EXPECT_STREQ(parsed.package, wanted.package);
    }
    if (wanted.target == nullptr) {
        EXPECT_EQ(parsed.target, nullptr);
    } else {
        ASSERT_NE(parsed.target, nullptr);
        EXPECT_STREQ(parsed.target, wanted.target);
    }
}

using resver::Command;

INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedCommandLineTest,
    testing::Values(
        AcceptedCase{"compare", {"compare", "1.2.3", "pkg.xml"}, Command::Compare, false, "1.2.3", "pkg.xml"},
        AcceptedCase{"compare_negative_after_dashes", {"compare", "--", "-1", "pkg"}, Command::Compare, false,
                     "-1", "pkg"},
        AcceptedCase{"compare_empty_version", {"compare", "", "pkg"}, Command::Compare, false, "", "pkg"},
        AcceptedCase{"version", {"version", "pkg.xml"}, Command::Version, false, nullptr, "pkg.xml"},
        AcceptedCase{"version_of_dash", {"version", "-"}, Command::Version, false, nullptr, "-"},
        AcceptedCase{"inspect", {"inspect", "pkg"}, Command::Inspect, false, nullptr, "pkg"},
        AcceptedCase{"inspect_json_before", {"inspect", "--json", "pkg"}, Command::Inspect, true, nullptr, "pkg"},
        AcceptedCase{"inspect_json_after", {"inspect", "pkg", "--json"}, Command::Inspect, true, nullptr, "pkg"},
        AcceptedCase{"inspect_json_named_file", {"inspect", "--", "--json"}, Command::Inspect, false, nullptr,
                     "--json"},
        AcceptedCase{"long_help", {"--help"}, Command::Help, false, nullptr, nullptr},
        AcceptedCase{"short_help", {"-h"}, Command::Help, false, nullptr, nullptr},
        AcceptedCase{"help_wins_over_bad_usage", {"frobnicate", "--help"}, Command::Help, false, nullptr,
                     nullptr},
        AcceptedCase{"pack", {"pack", "in.xml", "out.xmd"}, Command::Pack, false, nullptr, "in.xml", "out.xmd"},
        AcceptedCase{"pack_dashed_names", {"pack", "--", "-in.xml", "-out.xmd"}, Command::Pack, false, nullptr,
                     "-in.xml", "-out.xmd"},
        AcceptedCase{"library_version", {"--version"}, Command::LibraryVersion, false, nullptr, nullptr},
        AcceptedCase{"library_version_wins_over_bad_usage", {"frobnicate", "--version"}, Command::LibraryVersion,
                     false, nullptr, nullptr},
        AcceptedCase{"help_wins_over_library_version", {"--version", "--help"}, Command::Help, false, nullptr,
                     nullptr},
        AcceptedCase{"library_version_after_dashes_is_an_operand", {"version", "--", "--version"},
                     Command::Version, false, nullptr, "--version"}),
    CaseLabel());

struct RefusedCase {
    const char* label;
    std::vector<std::string> arguments;
    const char* reasonPart;
};

class RefusedCommandLineTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLineTest, NamesWhatIsWrong) {
    ArgumentList arguments(GetParam().arguments);
    resver::CommandLine parsed;
    std::string problem;
    EXPECT_FALSE(resver::ParseCommandLine(arguments.Count(), arguments.Values(), &parsed, &problem));
    EXPECT_NE(problem.find(GetParam().reasonPart), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCommandLineTest,
    testing::Values(RefusedCase{"nothing", {}, "no command"},
                    RefusedCase{"only_json", {"--json"}, "no command"},
                    RefusedCase{"unknown_command", {"frobnicate", "pkg"}, "unknown command 'frobnicate'"},
                    RefusedCase{"command_is_case_sensitive", {"Compare", "1", "pkg"}, "unknown command 'Compare'"},
                    RefusedCase{"compare_one_operand", {"compare", "1.2"}, "compare takes VERSION PACKAGE"},
                    RefusedCase{"compare_three_operands", {"compare", "1", "2", "3"}, "3 argument"},
                    RefusedCase{"version_no_operand", {"version"}, "version takes PACKAGE"},
                    RefusedCase{"inspect_two_operands", {"inspect", "a", "b"}, "inspect takes"},
                    RefusedCase{"unknown_long_option", {"inspect", "--xml", "pkg"}, "unknown option '--xml'"},
                    RefusedCase{"negative_version_unmarked", {"compare", "-1", "pkg"}, "unknown option '-1'"},
                    RefusedCase{"json_on_compare", {"compare", "--json", "1", "pkg"}, "--json applies to inspect"},
                    RefusedCase{"help_after_dashes_is_an_operand", {"version", "--", "--help", "x"},
                                "version takes PACKAGE"},
                    RefusedCase{"pack_one_operand", {"pack", "in.xml"}, "pack takes TEXT_PACKAGE BINARY_PACKAGE"},
                    RefusedCase{"json_on_pack", {"pack", "--json", "a", "b"}, "--json applies to inspect"}),
    CaseLabel());

}  // namespace
