// resver pack end to end, in-process: text packages of every encoding come back from the binary form with the
// same tree and version, and every refusal leaves the target as it was with no temporary file beside it.
#include <gtest/gtest.h>

#include "entry/package_version.h"
#include "tests/support/binary_package.h"
#include "tests/support/temp_files.h"
#include "tests/tools/case_label.h"
#include "tests/tools/package_bytes.h"
#include "tests/tools/resver_outcome.h"
#include "tests/tools/written_files.h"
#include "xmldoc/binary_encoding.h"
#include "xmldoc/document.h"

namespace {

using testing_support::NarrowPath;
using testing_support::TempDir;
using testing_support::Utf16LeBytes;
using testing_support::WidePath;

// One row: the bytes of a text package to pack.
struct RoundTripCase {
    const char* label;
    std::string text;  // the text package's bytes
};

class PackRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PackRoundTripTest, TheBinaryPackageHoldsTheSameTreeAndVersion) {
    TempDir folder;
    const auto text = folder.Write("package.xml", GetParam().text);
    const auto binary = folder.Path() / "package.xmd";

    // A successful pack writes nothing to either stream.
    const ResverOutcome outcome = RunResverWith({"pack", NarrowPath(text), NarrowPath(binary)});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");

    // Starts as text, so the check below passes only if sniffing reports binary.
    int32_t sniffed = KelXmlDoc::LoadModeText;
    ASSERT_TRUE(SniffLoadMode(WidePath(binary), &sniffed));
    EXPECT_EQ(sniffed, KelXmlDoc::LoadModeBinary);
    // The trees are compared through their JSON, each loaded in its own mode, and their versions
    // are compared too.
    EXPECT_EQ(TreeJson(binary, KelXmlDoc::LoadModeBinary), TreeJson(text, KelXmlDoc::LoadModeText));
    EXPECT_EQ(ReadPackageVersion(WidePath(binary)), ReadPackageVersion(WidePath(text)));
    // Only the input and the target remain, so no temporary file is left behind.
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"package.xmd", "package.xml"}));
}

// Every text encoding, entities, a declaration as root, empty values, CDATA, and a text exactly
// kMaxBinaryStringUnits long, the most a record accepts. One unit more is refused below.
INSTANTIATE_TEST_SUITE_P(
    Table, PackRoundTripTest,
    testing::Values(
        RoundTripCase{"utf8_nested_with_entities",
                      kUtf8Mark + "<P Version=\"1.2\"><A x=\"&amp;&quot;\">t&lt;x&gt;</A><B/>"
                                  "<C><D>deep</D><D/></C></P>"},
        RoundTripCase{"utf16le_cjk_and_a_surrogate_pair",
                      kUtf16Mark + Utf16LeBytes(u"<P Version=\"2.0\" N=\"\u65e5\u672c\U0001F600\">\u4e2d</P>")},
        RoundTripCase{"ansi_without_mark", "<P Version=\"3.1\"><Q>plain</Q></P>"},
        RoundTripCase{"declaration_is_the_root", "<?xml version=\"1.0\"?><P Version=\"4\"/>"},
        RoundTripCase{"empty_values_and_texts", "<P Version=\"\" E=\"\"><Q></Q></P>"},
        RoundTripCase{"verbatim_section", "<P Version=\"5\"><![CDATA[<not> &amp; parsed]]></P>"},
        RoundTripCase{"longest_text_a_record_holds",
                      "<P Version=\"6\">" + std::string(KelXmlDoc::kMaxBinaryStringUnits, 'x') + "</P>"}),
    CaseLabel());

// One row: the input's bytes, and the start of the reason expected after the file names.
struct RefusalCase {
    const char* label;
    std::string input;  // empty: no input file at all
    std::string reason;
};

class PackRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(PackRefusalTest, ExitsWithOneNamingTheFilesAndLeavesTheTargetAsItWas) {
    TempDir folder;
    // For an empty input, the path is named but never written, so the input file is missing.
    const auto input = GetParam().input.empty() ? folder.Path() / "package.xml"
                                                : folder.Write("package.xml", GetParam().input);
    // Known old bytes, so the test can show the target is unchanged after the refusal.
    const auto target = folder.Write("package.xmd", "the old package");

    const ResverOutcome outcome = RunResverWith({"pack", NarrowPath(input), NarrowPath(target)});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    // Only this prefix is fixed, because the reasons go on with the library's message or more
    // detail; the line must still end with a newline.
    const std::string prefix =
        "resver: packing '" + NarrowPath(input) + "' into '" + NarrowPath(target) + "': " + GetParam().reason;
    EXPECT_EQ(outcome.err.substr(0, prefix.size()), prefix) << outcome.err;
    EXPECT_EQ(outcome.err.back(), '\n');
    EXPECT_EQ(FileBytes(target), "the old package");
    // No temporary file and no other entry may remain; an absent input stays absent.
    const std::vector<std::string> expected =
        GetParam().input.empty() ? std::vector<std::string>{"package.xmd"}
                                 : std::vector<std::string>{"package.xmd", "package.xml"};
    EXPECT_EQ(FolderEntries(folder.Path()), expected);
}

// One unit over the limit: 32767 units, against at most 32766.
const std::string kTooLong(KelXmlDoc::kMaxBinaryStringUnits + 1, 'x');

// A long element name in the path is shortened to its first 40 units and its length. An attribute
// whose name is too long is named by its position, 2 here, starting from 1, since its name is the
// long part.
INSTANTIATE_TEST_SUITE_P(
    Table, PackRefusalTest,
    testing::Values(
        RefusalCase{"syntax_error", "<P Version=\"1\">\n  <Q></R>\n</P>",
                    "the text package does not load: Line: 2, Column: "},
        RefusalCase{"missing_input", "", "the text package does not load: "},
        RefusalCase{"binary_input", BinaryPackage(u"P", {{u"Version", u"1"}}),
                    "the input is a binary package already; pack reads text packages"},
        RefusalCase{"text_too_long", "<P><Notes>" + kTooLong + "</Notes></P>",
                    "the text of element /P/Notes is 32767 UTF-16 code units long; a binary package string "
                    "holds at most 32766"},
        RefusalCase{"attribute_value_too_long", "<P><A v=\"" + kTooLong + "\"/></P>",
                    "the value of attribute \"v\" of element /P/A is 32767 UTF-16 code units long"},
        RefusalCase{"attribute_name_too_long", "<P a=\"1\" " + kTooLong + "=\"2\"/>",
                    "the name of attribute 2 of element /P is 32767 UTF-16 code units long"},
        RefusalCase{"element_name_too_long", "<P><" + kTooLong + "/></P>",
                    "the name of element /P/" + std::string(40, 'x') + "...(32767 units) is 32767 UTF-16"}),
    CaseLabel());

// The old target is 100000 bytes; the result equals the encoding exactly, so no old bytes are left
// at its end.
TEST(PackTest, ReplacesAnExistingTargetWhole) {
    TempDir folder;
    const auto text = folder.Write("package.xml", "<P Version=\"7.0\"/>");
    const auto target = folder.Write("package.xmd", std::string(100000, 'o'));

    const ResverOutcome outcome = RunResverWith({"pack", NarrowPath(text), NarrowPath(target)});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The expected package is given as name, text, attributes and children.
    EXPECT_EQ(FileBytes(target), testing_support::EncodeBinaryPackage({u"P", u"", {{u"Version", u"7.0"}}, {}}));
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"package.xmd", "package.xml"}));
}

TEST(PackTest, ATargetInAMissingFolderCannotBeCreated) {
    TempDir folder;
    const auto text = folder.Write("package.xml", "<P Version=\"1\"/>");
    // The folder "absent" does not exist. The error names the temporary path, the target followed
    // by ".resver-", and afterwards the folder holds only the input.
    const std::string target = NarrowPath(folder.Path() / "absent" / "package.xmd");

    const ResverOutcome outcome = RunResverWith({"pack", NarrowPath(text), target});
    EXPECT_EQ(outcome.status, 1);
    const std::string prefix = "resver: packing '" + NarrowPath(text) + "' into '" + target +
                               "': cannot create the temporary file '" + target + ".resver-";
    EXPECT_EQ(outcome.err.substr(0, prefix.size()), prefix) << outcome.err;
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"package.xml"});
}

TEST(PackTest, AFolderInTheTargetsPlaceIsRefusedBeforeAnythingIsWritten) {
    TempDir folder;
    const auto text = folder.Write("package.xml", "<P Version=\"1\"/>");
    const auto target = folder.Path() / "package.xmd";
    // A folder takes the target's place; it must survive, and the message suggests "-" instead.
    std::filesystem::create_directory(target);

    const ResverOutcome outcome = RunResverWith({"pack", NarrowPath(text), NarrowPath(target)});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "resver: packing '" + NarrowPath(text) + "' into '" + NarrowPath(target) + "': '" +
                               NarrowPath(target) +
                               "' is a folder, not a regular file, so it is not replaced (- writes to standard "
                               "output)\n");
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"package.xmd", "package.xml"}));
}

TEST(PackTest, DashReadsStandardInputAndWritesStandardOutput) {
    const std::string text = "<P Version=\"8.0\"><Q>x</Q></P>";
    // "-" as input and as output: the binary bytes go to standard output, nothing goes to standard
    // error.
    const ResverOutcome outcome = RunResverWith({"pack", "-", "-"}, text);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, testing_support::EncodeBinaryPackage({u"P", u"", {{u"Version", u"8.0"}}, {{u"Q", u"x", {}, {}}}}));
}

TEST(PackTest, ARefusalWritesNothingToStandardOutput) {
    // The same refusal through the standard streams: standard output stays empty, and the message
    // names both streams in words.
    const std::string text = "<P><Notes>" + std::string(KelXmlDoc::kMaxBinaryStringUnits + 1, 'x') + "</Notes></P>";
    const ResverOutcome outcome = RunResverWith({"pack", "-", "-"}, text);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("resver: packing standard input into standard output: the text of element /P/Notes", 0), 0u)
        << outcome.err;
}

}  // namespace
