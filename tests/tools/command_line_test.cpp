// Taking resver's command line apart: what each accepted form means, and why each bad one is refused.
#include "tools/resver/command_line.h"

#include <gtest/gtest.h>

#include "tests/tools/argument_list.h"
#include "tests/tools/case_label.h"

namespace {

using resver::Command;
using resver::TextOutputEncoding;
using resver::VersionRelation;

// One accepted command line and every field the parse should fill; the defaults give the values
// when a row leaves a field unset (no version, no target, UTF-8, Eq). Aggregate initialisation is
// positional, so a row must spell out every field up to the last one it changes, in declaration
// order.
struct AcceptedCase {
    const char* label;
    std::vector<std::string> arguments;
    Command command;
    std::vector<std::string> packages;
    const char* version = nullptr;  // null when the command takes none
    const char* target = nullptr;   // pack's and unpack's output
    bool json = false;
    bool strict = false;
    TextOutputEncoding encoding = TextOutputEncoding::Utf8;
    VersionRelation relation = VersionRelation::Eq;
    const char* otherVersion = nullptr;
};

// Constructing a std::string from a null pointer is undefined, so null becomes "(null)"; this lets
// optional operands be compared and printed on failure.
std::string OrNull(const char* text) { return text == nullptr ? "(null)" : text; }

class AcceptedCommandLineTest : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedCommandLineTest, ParsesToTheCommandAndItsOperands) {
    const AcceptedCase& wanted = GetParam();
    // arguments must stay alive through every check below, because the parsed char* fields are
    // read only after the parse.
    ArgumentList arguments(wanted.arguments);
    resver::CommandLine parsed;
    std::string problem;
    // ASSERT stops the case on refusal, and the problem text is printed so the failure says why
    // the line was refused.
    ASSERT_TRUE(resver::ParseCommandLine(arguments.Count(), arguments.Values(), &parsed, &problem)) << problem;
    EXPECT_EQ(parsed.command, wanted.command);
    // packages is copied into a vector of std::string so it compares with the row's list whatever
    // its own element type is.
    EXPECT_EQ(std::vector<std::string>(parsed.packages.begin(), parsed.packages.end()), wanted.packages);
    EXPECT_EQ(OrNull(parsed.version), OrNull(wanted.version));
    EXPECT_EQ(OrNull(parsed.target), OrNull(wanted.target));
    EXPECT_EQ(OrNull(parsed.otherVersion), OrNull(wanted.otherVersion));
    EXPECT_EQ(parsed.json, wanted.json);
    EXPECT_EQ(parsed.strict, wanted.strict);
    EXPECT_EQ(parsed.encoding, wanted.encoding);
    EXPECT_EQ(parsed.relation, wanted.relation);
}

// Rows show the rules. Options may come before or after operands. After "--" everything is an
// operand, so "-1", "--json", "-in.xml" and "--version" are taken as names or versions. "-" is an
// ordinary operand for standard input or output. --encoding takes its value as the next argument
// or after "=", in any letter case. --help and --version are honoured even after an unknown
// command, and --help wins over --version.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedCommandLineTest,
    testing::Values(
        AcceptedCase{"compare", {"compare", "1.2.3", "pkg.xml"}, Command::Compare, {"pkg.xml"}, "1.2.3"},
        AcceptedCase{"compare_negative_after_dashes", {"compare", "--", "-1", "pkg"}, Command::Compare, {"pkg"}, "-1"},
        AcceptedCase{"compare_empty_version", {"compare", "", "pkg"}, Command::Compare, {"pkg"}, ""},
        AcceptedCase{"compare_strict", {"compare", "--strict", "1", "-"}, Command::Compare, {"-"}, "1", nullptr,
                     false, true},
        AcceptedCase{"compare_versions", {"compare-versions", "1.2", "lt", "1.10"}, Command::CompareVersions, {},
                     "1.2", nullptr, false, false, TextOutputEncoding::Utf8, VersionRelation::Lt, "1.10"},
        AcceptedCase{"compare_versions_negative", {"compare-versions", "--", "-1", "ge", "-2"},
                     Command::CompareVersions, {}, "-1", nullptr, false, false, TextOutputEncoding::Utf8,
                     VersionRelation::Ge, "-2"},
        AcceptedCase{"version", {"version", "pkg.xml"}, Command::Version, {"pkg.xml"}},
        AcceptedCase{"version_of_several", {"version", "a", "-", "b"}, Command::Version, {"a", "-", "b"}},
        AcceptedCase{"version_strict_after", {"version", "a", "--strict"}, Command::Version, {"a"}, nullptr, nullptr,
                     false, true},
        AcceptedCase{"check", {"check", "a", "b"}, Command::Check, {"a", "b"}},
        AcceptedCase{"inspect", {"inspect", "pkg"}, Command::Inspect, {"pkg"}},
        AcceptedCase{"inspect_json_before", {"inspect", "--json", "pkg"}, Command::Inspect, {"pkg"}, nullptr,
                     nullptr, true},
        AcceptedCase{"inspect_json_after", {"inspect", "a", "b", "--json"}, Command::Inspect, {"a", "b"}, nullptr,
                     nullptr, true},
        AcceptedCase{"inspect_json_named_file", {"inspect", "--", "--json"}, Command::Inspect, {"--json"}},
        AcceptedCase{"pack", {"pack", "in.xml", "out.xmd"}, Command::Pack, {"in.xml"}, nullptr, "out.xmd"},
        AcceptedCase{"pack_to_standard_output", {"pack", "-", "-"}, Command::Pack, {"-"}, nullptr, "-"},
        AcceptedCase{"pack_dashed_names", {"pack", "--", "-in.xml", "-out.xmd"}, Command::Pack, {"-in.xml"},
                     nullptr, "-out.xmd"},
        AcceptedCase{"unpack", {"unpack", "in.xmd", "out.xml"}, Command::Unpack, {"in.xmd"}, nullptr, "out.xml"},
        AcceptedCase{"unpack_encoding", {"unpack", "--encoding", "UTF-16LE", "in.xmd", "out.xml"}, Command::Unpack,
                     {"in.xmd"}, nullptr, "out.xml", false, false, TextOutputEncoding::Utf16Le},
        AcceptedCase{"unpack_encoding_joined", {"unpack", "in.xmd", "out.xml", "--encoding=utf-8"}, Command::Unpack,
                     {"in.xmd"}, nullptr, "out.xml"},
        AcceptedCase{"set_version", {"set-version", "pkg.xml", "2.0"}, Command::SetVersion, {"pkg.xml"}, "2.0"},
        AcceptedCase{"long_help", {"--help"}, Command::Help, {}},
        AcceptedCase{"short_help", {"-h"}, Command::Help, {}},
        AcceptedCase{"help_wins_over_bad_usage", {"frobnicate", "--help"}, Command::Help, {}},
        AcceptedCase{"library_version", {"--version"}, Command::LibraryVersion, {}},
        AcceptedCase{"library_version_wins_over_bad_usage", {"frobnicate", "--version"}, Command::LibraryVersion,
                     {}},
        AcceptedCase{"help_wins_over_library_version", {"--version", "--help"}, Command::Help, {}},
        AcceptedCase{"library_version_after_dashes_is_an_operand", {"version", "--", "--version"},
                     Command::Version, {"--version"}}),
    CaseLabel());

// One refused command line and a part of the reason its problem text must contain; matching only a
// part leaves the rest of the wording free to change.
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
    // Only the refusal and the reason are checked; parsed may be left in any state.
    EXPECT_FALSE(resver::ParseCommandLine(arguments.Count(), arguments.Values(), &parsed, &problem));
    EXPECT_NE(problem.find(GetParam().reasonPart), std::string::npos) << problem;
    // The problem must be one line: the run prints it and then adds its own "try 'resver --help'"
    // line, as compare-versions' misuse case below shows.
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
}

// "-1" without "--" is taken as an option and refused. An option that exists but does not belong
// to the command is refused with the command's name. "--help" after "--" is an operand, so compare
// is handed three operands and its usage is shown. An --encoding with nothing after it and an
// unknown encoding are told apart.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCommandLineTest,
    testing::Values(
        RefusedCase{"nothing", {}, "no command"},
        RefusedCase{"only_json", {"--json"}, "no command"},
        RefusedCase{"unknown_command", {"frobnicate", "pkg"}, "unknown command 'frobnicate'"},
        RefusedCase{"command_is_case_sensitive", {"Compare", "1", "pkg"}, "unknown command 'Compare'"},
        RefusedCase{"compare_one_operand", {"compare", "1.2"}, "compare takes VERSION PACKAGE"},
        RefusedCase{"compare_three_operands", {"compare", "1", "2", "3"}, "3 argument"},
        RefusedCase{"version_no_operand", {"version"}, "version takes PACKAGE..."},
        RefusedCase{"check_no_operand", {"check"}, "check takes PACKAGE..."},
        RefusedCase{"unknown_long_option", {"inspect", "--xml", "pkg"}, "unknown option '--xml'"},
        RefusedCase{"negative_version_unmarked", {"compare", "-1", "pkg"}, "unknown option '-1'"},
        RefusedCase{"json_on_compare", {"compare", "--json", "1", "pkg"}, "--json does not apply to compare"},
        RefusedCase{"strict_on_check", {"check", "--strict", "pkg"}, "--strict does not apply to check"},
        RefusedCase{"encoding_on_pack", {"pack", "--encoding", "utf-8", "a", "b"}, "--encoding does not apply"},
        RefusedCase{"encoding_unknown", {"unpack", "--encoding", "latin-1", "a", "b"}, "unknown encoding 'latin-1'"},
        RefusedCase{"encoding_without_value", {"unpack", "a", "b", "--encoding"}, "--encoding needs a value"},
        RefusedCase{"help_after_dashes_is_an_operand", {"compare", "--", "--help", "x", "y"},
                    "compare takes VERSION PACKAGE"},
        RefusedCase{"pack_one_operand", {"pack", "in.xml"}, "pack takes TEXT_PACKAGE BINARY_PACKAGE"},
        RefusedCase{"unpack_three_operands", {"unpack", "a", "b", "c"}, "unpack takes BINARY_PACKAGE TEXT_PACKAGE"},
        RefusedCase{"set_version_one_operand", {"set-version", "pkg"}, "set-version takes PACKAGE NEW_VERSION"},
        RefusedCase{"compare_versions_two_operands", {"compare-versions", "1", "2"},
                    "compare-versions takes VERSION1 OP VERSION2"},
        RefusedCase{"compare_versions_unknown_relation", {"compare-versions", "1", "<<", "2"},
                    "unknown relation '<<' (lt, le, eq, ne, ge or gt)"}),
    CaseLabel());

}  // namespace
