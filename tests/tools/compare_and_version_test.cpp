// resver compare, compare-versions and version end to end, against real package files: the answers, the
// warnings about an odd VERSION, the notes on a version that is only the default, and --strict.
#include <gtest/gtest.h>

#include "tests/support/temp_files.h"
#include "tests/tools/case_label.h"
#include "tests/tools/package_bytes.h"
#include "tests/tools/resver_outcome.h"

namespace {

using testing_support::NarrowPath;
using testing_support::TempDir;

// The package every compare row is checked against: version 1.2.3 as UTF-8 text behind the UTF-8
// mark.
const std::string kPackage = kUtf8Mark + "<Package Version=\"1.2.3\"/>";

// One compare row: the arguments placed before the package path, the line expected on standard
// output, and the whole expected standard error.
struct CompareCase {
    const char* label;
    std::vector<std::string> versionArguments;  // what goes between "compare" and the package
    std::string printed;
    std::string warned;  // on standard error, each line after "resver: warning: "
};

class CompareTest : public testing::TestWithParam<CompareCase> {};

// compare prints 1 when VERSION orders after the package's version, -1 when before and 0 when
// equal; warnings about VERSION go to standard error, but the status stays 0.
TEST_P(CompareTest, PrintsTheExportsAnswerAndWarnsAboutAnOddVersion) {
    TempDir folder;
    const std::string path = NarrowPath(folder.Write("package.xml", kPackage));
    std::vector<std::string> arguments{"compare"};
    arguments.insert(arguments.end(), GetParam().versionArguments.begin(), GetParam().versionArguments.end());
    arguments.push_back(path);

    const ResverOutcome outcome = RunResverWith(arguments);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, GetParam().printed);
    EXPECT_EQ(outcome.err, GetParam().warned);
}

// Fields compare as numbers, so "1.10" beats "1.2.3" on 10 > 2. A version with fewer fields orders
// first, so "1.2" gives -1. "abc" reads as one field 0 and "-1" as -1; both give -1. Empty fields
// are skipped, so ".1..2.3" equals 1.2.3. "1.2.3rc1" reads field 3 as 3 and "1.2.3 " keeps the
// space in its field; each ties in value with texts that differ, which orders as greater, so both
// print 1.
INSTANTIATE_TEST_SUITE_P(
    Table, CompareTest,
    testing::Values(
        CompareCase{"equal", {"1.2.3"}, "0\n", ""},
        CompareCase{"after", {"1.2.4"}, "1\n", ""},
        CompareCase{"before", {"1.2.2"}, "-1\n", ""},
        CompareCase{"fewer_fields", {"1.2"}, "-1\n", ""},
        CompareCase{"by_value_not_text", {"1.10"}, "1\n", ""},
        CompareCase{"negative_after_dashes", {"--", "-1"}, "-1\n",
                    "resver: warning: VERSION \"-1\": field 1 \"-1\" is not digits alone; the library reads it as "
                    "the number -1\n"},
        CompareCase{"empty_version", {""}, "-1\n",
                    "resver: warning: VERSION \"\": it is empty, which orders before every version with a field\n"},
        CompareCase{"letters", {"abc"}, "-1\n",
                    "resver: warning: VERSION \"abc\": field 1 \"abc\" is not digits alone; the library reads it "
                    "as the number 0\n"},
        CompareCase{"trailing_space", {"1.2.3 "}, "1\n",
                    "resver: warning: VERSION \"1.2.3 \": it holds white space, which counts as part of its "
                    "field\n"},
        CompareCase{"carriage_return", {"1.2.3\r"}, "1\n",
                    "resver: warning: VERSION \"1.2.3\\r\": it holds a carriage return (a line read from a file "
                    "with Windows line ends?)\n"},
        CompareCase{"empty_fields", {".1..2.3"}, "0\n",
                    "resver: warning: VERSION \".1..2.3\": it has an empty field (a dot at either end or two in a "
                    "row), which the library skips\n"},
        CompareCase{"suffix", {"1.2.3rc1"}, "1\n",
                    "resver: warning: VERSION \"1.2.3rc1\": field 3 \"3rc1\" is not digits alone; the library "
                    "reads it as the number 3\n"}),
    CaseLabel());

// One package that can only read as the default 0.0.0, with the reason the note is expected to
// give.
struct DefaultCase {
    const char* label;
    std::string packageBytes;  // empty: no file at all
    std::string why;           // the note's explanation
};

class DefaultVersionTest : public testing::TestWithParam<DefaultCase> {};

// The note goes to standard error; standard output and the status stay, but for --strict.
TEST_P(DefaultVersionTest, IsNotedWithItsReasonAndFailsOnlyWhenStrict) {
    // An empty packageBytes leaves the path with no file behind it.
    TempDir folder;
    const std::string path = NarrowPath(GetParam().packageBytes.empty()
                                            ? folder.Path() / "absent.xml"
                                            : folder.Write("package.xml", GetParam().packageBytes));
    const std::string note = "resver: note: '" + path + "' reads as version 0.0.0 by default: " + GetParam().why + "\n";

    // Without --strict the default is printed as a version and the status stays 0.
    const ResverOutcome version = RunResverWith({"version", path});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "0.0.0\n");
    EXPECT_EQ(version.err, note);

    // The default 0.0.0 equals VERSION 0.0.0, so compare prints 0, with the same note.
    const ResverOutcome compare = RunResverWith({"compare", "0.0.0", path});
    EXPECT_EQ(compare.status, 0);
    EXPECT_EQ(compare.out, "0\n");
    EXPECT_EQ(compare.err, note);

    // With --strict the same default fails the run with status 1, yet the answer is still printed:
    // VERSION 1 against 0.0.0 gives 1.
    for (const char* command : {"version", "compare"}) {
        std::vector<std::string> arguments{command, "--strict"};
        if (std::string(command) == "compare") arguments.push_back("1");
        arguments.push_back(path);
        const ResverOutcome strict = RunResverWith(arguments);
        EXPECT_EQ(strict.status, 1) << command;
        EXPECT_EQ(strict.out, std::string(command) == "compare" ? "1\n" : "0.0.0\n") << command;
        EXPECT_EQ(strict.err, note) << command;
    }
}

// The UTF-16BE literal holds zero bytes, so its length 10 is given; without it the string would
// stop after the first two bytes. The note explains that the zero at offset 2 ends the text before
// any element.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultVersionTest,
    testing::Values(
        DefaultCase{"missing", "", "nothing exists at this path"},
        DefaultCase{"no_version_attribute", kUtf8Mark + "<Package Name=\"x\"/>",
                    "the root element \"Package\" has no Version attribute"},
        DefaultCase{"malformed", kUtf8Mark + "<Package Version=\"1.0\">\n<a></b>",
                    "the text does not load: Unmatched end tag (line 2, column 8)"},
        DefaultCase{"utf16_big_endian", std::string("\xFE\xFF\0<\0P\0/\0>", 10),
                    "the file begins with FE FF, the byte-order mark of UTF-16BE, which the library does not "
                    "recognise: it reads the bytes as ANSI text; the text ends at a zero byte at offset 2; the "
                    "library reads nothing after it; the library finds no element in the text, so there is no root "
                    "element to hold a Version attribute"}),
    CaseLabel());

// A Version that really says 0.0.0 is not a default, so --strict passes and no note is written.
TEST(DefaultVersionTest, APackageThatRecordsZeroIsNotNoted) {
    TempDir folder;
    const std::string path = NarrowPath(folder.Write("package.xml", "<P Version=\"0.0.0\"/>"));
    const ResverOutcome strict = RunResverWith({"version", "--strict", path});
    EXPECT_EQ(strict.status, 0);
    EXPECT_EQ(strict.out, "0.0.0\n");
    EXPECT_EQ(strict.err, "");
}

struct VersionCase {
    const char* label;
    std::string packageBytes;
    std::string printed;
};

class VersionTest : public testing::TestWithParam<VersionCase> {};

// The version is printed as UTF-8 whatever the package's own encoding, followed by a newline.
TEST_P(VersionTest, PrintsTheVersionInUtf8) {
    TempDir folder;
    const auto path = folder.Write("package", GetParam().packageBytes);
    const ResverOutcome outcome = RunResverWith({"version", NarrowPath(path)});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, GetParam().printed);
    EXPECT_EQ(outcome.err, "");
}

// An empty attribute prints an empty line. UTF-16LE text behind the FF FE mark gives the UTF-8
// bytes of the same characters. A binary surrogate pair becomes one four-byte UTF-8 character. A
// lone surrogate is printed as the three bytes of U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Table, VersionTest,
    testing::Values(
        VersionCase{"utf8_text", kUtf8Mark + "<Package Version=\"4.5.6\"/>", "4.5.6\n"},
        VersionCase{"empty_version_attribute", kUtf8Mark + "<Package Version=\"\"/>", "\n"},
        VersionCase{"utf16_text_non_ascii", "\xFF\xFE" + testing_support::Utf16LeBytes(u"<P Version=\"2.\u00E9\u7248\"/>"),
                    "2.\xC3\xA9\xE7\x89\x88\n"},
        VersionCase{"binary_pair", BinaryPackage(u"Pkg", {{u"Version", u"1.\U0001F600"}}), "1.\xF0\x9F\x98\x80\n"},
        VersionCase{"binary_lone_surrogate", BinaryPackage(u"Pkg", {{u"Version", std::u16string{u'1', u'.', char16_t{0xD800}}}}),
                    "1.\xEF\xBF\xBD\n"}),
    CaseLabel());

// With several packages each line starts with its path; the missing one prints 0.0.0 with its
// note, and without --strict the run still ends with status 0.
TEST(VersionTest, SeveralPackagesAreNamedLineByLineAndAFailureDoesNotStopTheRest) {
    TempDir folder;
    const std::string first = NarrowPath(folder.Write("a.xml", "<P Version=\"1.0\"/>"));
    const std::string missing = NarrowPath(folder.Path() / "absent.xml");
    const std::string last = NarrowPath(folder.Write("b.xmd", BinaryPackage(u"P", {{u"Version", u"2.0"}})));

    const ResverOutcome outcome = RunResverWith({"version", first, missing, last});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, first + ": 1.0\n" + missing + ": 0.0.0\n" + last + ": 2.0\n");
    EXPECT_EQ(outcome.err, "resver: note: '" + missing + "' reads as version 0.0.0 by default: nothing exists at this path\n");
}

// "-" given twice reads standard input once and answers from the same copy both times.
TEST(VersionTest, StandardInputIsReadOnceAndItsCopyGoes) {
    const ResverOutcome outcome = RunResverWith({"version", "-", "-"}, "<P Version=\"7.1\"/>");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "-: 7.1\n-: 7.1\n");
    EXPECT_EQ(outcome.err, "");

    // Binary bytes work through standard input too: 7.2 against 7.1 prints 1.
    const ResverOutcome compare = RunResverWith({"compare", "7.2", "-"}, BinaryPackage(u"P", {{u"Version", u"7.1"}}));
    EXPECT_EQ(compare.out, "1\n");
    // With no input, standard input is an empty text with no element, so it reads as the default,
    // and the note names standard input instead of a path.
    const ResverOutcome empty = RunResverWith({"version", "-"});
    EXPECT_EQ(empty.out, "0.0.0\n");
    EXPECT_EQ(empty.err, "resver: note: standard input reads as version 0.0.0 by default: the library finds no element "
                         "in the text, so there is no root element to hold a Version attribute\n");
}

// One relation row: VERSION1, the relation word, VERSION2, and the exit status expected.
struct RelationCase {
    const char* label;
    std::string first;
    std::string relation;
    std::string second;
    int status;
};

class CompareVersionsTest : public testing::TestWithParam<RelationCase> {};

// The answer is carried only by the exit status, with 0 when the relation holds; "--" keeps a
// version like "-1" from being taken as an option.
TEST_P(CompareVersionsTest, ExitsWithZeroWhenTheRelationHolds) {
    const ResverOutcome outcome =
        RunResverWith({"compare-versions", "--", GetParam().first, GetParam().relation, GetParam().second});
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_EQ(outcome.out, "");
}

// A version with fewer fields is not equal, so "1.2" eq "1.2.0" fails and ne holds. "1.01" and
// "1.1" tie in value but differ as text, so each is greater than the other, and neither eq nor lt
// holds.
INSTANTIATE_TEST_SUITE_P(
    Table, CompareVersionsTest,
    testing::Values(RelationCase{"lt_holds", "1.2", "lt", "1.10", 0}, RelationCase{"lt_fails", "1.10", "lt", "1.2", 1},
                    RelationCase{"le_equal", "2.0", "le", "2.0", 0}, RelationCase{"eq_equal", "2.0", "eq", "2.0", 0},
                    RelationCase{"eq_fewer_fields", "1.2", "eq", "1.2.0", 1},
                    RelationCase{"ne_fewer_fields", "1.2", "ne", "1.2.0", 0},
                    RelationCase{"ge_more_fields", "1.2.0", "ge", "1.2", 0},
                    RelationCase{"gt_fails_on_equal", "3", "gt", "3", 1},
                    // A tie in value between texts that differ orders as greater both ways.
                    RelationCase{"leading_zero_gt", "1.01", "gt", "1.1", 0},
                    RelationCase{"leading_zero_gt_reversed", "1.1", "gt", "1.01", 0},
                    RelationCase{"leading_zero_not_eq", "1.01", "eq", "1.1", 1},
                    RelationCase{"leading_zero_not_lt", "1.1", "lt", "1.01", 1},
                    RelationCase{"negative", "-1", "lt", "0", 0}),
    CaseLabel());

// A warning names the operand it is about, here VERSION2; an unknown relation is misuse and exits
// with 2, not the 1 of a relation that fails.
TEST(CompareVersionsTest, WarnsAboutEachOddVersionAndMisuseExitsWithTwo) {
    const ResverOutcome odd = RunResverWith({"compare-versions", "1.0", "lt", "2.0\r"});
    EXPECT_EQ(odd.status, 0);
    EXPECT_EQ(odd.err, "resver: warning: VERSION2 \"2.0\\r\": it holds a carriage return (a line read from a file "
                       "with Windows line ends?)\n");

    const ResverOutcome misuse = RunResverWith({"compare-versions", "1.0", "<", "2.0"});
    EXPECT_EQ(misuse.status, 2);
    EXPECT_EQ(misuse.err, "resver: unknown relation '<' (lt, le, eq, ne, ge or gt)\ntry 'resver --help'\n");
}

}  // namespace
