// resver set-version end to end: only the bytes of the root's Version value change, in the file's own
// encoding and escaped, or in a binary package that one string record; the packages it must not change are
// refused with the reason and left as they were.
#include <gtest/gtest.h>

#include "entry/package_version.h"
#include "entry/version_compare.h"
#include "tests/support/binary_package.h"
#include "tests/support/temp_files.h"
#include "tests/tools/case_label.h"
#include "tests/tools/package_bytes.h"
#include "tests/tools/resver_outcome.h"
#include "tests/tools/written_files.h"
#include "tools/resver/inspect/json_string.h"
#include "xmldoc/binary_encoding.h"

namespace {

using testing_support::BinaryPackageWriter;
using testing_support::NarrowPath;
using testing_support::TempDir;
using testing_support::Utf16LeBytes;
using testing_support::WidePath;

// One row: the package bytes before, the NEW_VERSION argument, and the exact bytes expected after,
// which differ from before only in and around the Version value.
struct SetCase {
    const char* label;
    std::string before;
    std::string newVersion;
    std::string after;
};

class SetVersionTest : public testing::TestWithParam<SetCase> {};

// The command runs twice, once on a file in place and once through '-', so both ways of writing
// are held to the same bytes.
TEST_P(SetVersionTest, ChangesOnlyTheVersionsBytes) {
    TempDir folder;
    const auto package = folder.Write("package", GetParam().before);
    const ResverOutcome outcome = RunResverWith({"set-version", NarrowPath(package), GetParam().newVersion});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(FileBytes(package), GetParam().after);
    // Only the package remains in the folder, so the in-place replacement left no temporary file
    // beside it.
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"package"});

    // The same through standard input and output.
    const ResverOutcome piped = RunResverWith({"set-version", "-", GetParam().newVersion}, GetParam().before);
    // The piped run writes the whole changed package to standard output, the same bytes the file
    // received.
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, GetParam().after);
}

// Version is the second attribute, after Id, and the root has a child Q, so a binary row shows
// that the records around the changed string stay as they were; text sets the root's text.
std::string Binary(const std::u16string& version, const std::u16string& text = u"") {
    return testing_support::EncodeBinaryPackage({u"P", text, {{u"Id", u"7"}, {u"Version", version}}, {{u"Q", u"q", {}, {}}}});
}

// The text rows keep spacing around '=', the UTF-16LE encoding with its CR LF, a lower-case name
// and a second version-like attribute, while the value itself is requoted with '"' and has '&',
// '<', '"' and '>' escaped. Text before the root, a comment or stray text alike, is not touched.
// The binary rows change one string record, to a longer or an empty string, and keep the header
// and any trailing bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, SetVersionTest,
    testing::Values(
        SetCase{"utf8", kUtf8Mark + "<P Version=\"1.0\" A=\"\xC3\xA9\"><Q/></P>", "2.0",
                kUtf8Mark + "<P Version=\"2.0\" A=\"\xC3\xA9\"><Q/></P>"},
        SetCase{"utf16le", kUtf16Mark + Utf16LeBytes(u"<P Version=\"1.0\" A=\"\u65e5\"/>\r\n"), "10.2.3",
                kUtf16Mark + Utf16LeBytes(u"<P Version=\"10.2.3\" A=\"\u65e5\"/>\r\n")},
        SetCase{"ansi", "<P  Version =  \"1\"  >\n</P>", "1.1", "<P  Version =  \"1.1\"  >\n</P>"},
        SetCase{"escaped", "<P Version=\"1\"/>", "1&<\">2", "<P Version=\"1&amp;&lt;&quot;&gt;2\"/>"},
        SetCase{"apostrophes_become_quotes", "<P Version='1'/>", "2", "<P Version=\"2\"/>"},
        SetCase{"unquoted_value", "<P Version=1 A=\"x\"/>", "2", "<P Version=\"2\" A=\"x\"/>"},
        SetCase{"name_without_value", "<P Version A=\"x\"/>", "3", "<P Version=\"3\" A=\"x\"/>"},
        SetCase{"lower_case_name", "<P version=\"1\"/>", "4", "<P version=\"4\"/>"},
        SetCase{"first_of_two", "<P Version=\"1\" VERSION=\"9\"/>", "5", "<P Version=\"5\" VERSION=\"9\"/>"},
        SetCase{"empty_version", "<P Version=\"1\"/>", "", "<P Version=\"\"/>"},
        SetCase{"versions_before_the_root_stay", "<!-- <P Version=\"1\"> -->\nx Version=\"1\" <P Version=\"1\"/>",
                "6", "<!-- <P Version=\"1\"> -->\nx Version=\"1\" <P Version=\"6\"/>"},
        SetCase{"binary", Binary(u"1.0"), "2.0.1", Binary(u"2.0.1")},
        SetCase{"binary_to_empty", Binary(u"1.0"), "", Binary(u"")},
        SetCase{"binary_header_and_trailing_bytes_kept",
                BinaryPackageWriter().Marker().String(u"P").String(u"").Count(1).String(u"Version").String(u"1", 0xFFFF)
                    .Count(0).Bytes("tail").Data(),
                "22",
                BinaryPackageWriter().Marker().String(u"P").String(u"").Count(1).String(u"Version").String(u"22", 0xFFFF)
                    .Count(0).Bytes("tail").Data()}),
    CaseLabel());

// NEW_VERSION is read as the export reads its arguments (in the locale's code page), and written in the
// file's encoding; here into UTF-16LE, which holds any character.
TEST(SetVersionTest, TheVersionReadsBackAsTheArgumentReadsAndNothingElseOfTheTreeChanges) {
    TempDir folder;
    const auto package = folder.Write("package.xml", kUtf16Mark + Utf16LeBytes(u"<P Version=\"1\" N=\"\u4e2d\"><Q V=\"1\"/></P>"));
    const std::string newVersion = "\xE4\xB8\xAD.2";
    ASSERT_EQ(RunResverWith({"set-version", NarrowPath(package), newVersion}).status, 0);
    // Compared with WidenArgument of the same bytes, so the expectation holds whatever code page
    // the locale gives the argument.
    EXPECT_EQ(ReadPackageVersion(WidePath(package)), WidenArgument(newVersion.c_str()));
    // The whole tree as JSON must match apart from the Version value, so the other attribute's
    // non-ASCII value and the child are unchanged.
    const ResverOutcome json = RunResverWith({"inspect", "--json", NarrowPath(package)});
    EXPECT_NE(json.out.find(R"("tree":{"name":"P","text":"","attributes":[["Version",)" +
                            resver::JsonString(WidenArgument(newVersion.c_str())) +
                            R"(],["N","\u4e2d"]],"children":[{"name":"Q","text":"","attributes":[["V","1"]],)"
                            R"("children":[]}]})"),
              std::string::npos)
        << json.out;
}

// reason is the text after the standard "setting the version of" prefix in the error line.
struct RefusalCase {
    const char* label;
    std::string bytes;  // empty: no file
    std::string reason;
};

class SetVersionRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(SetVersionRefusalTest, SaysWhyAndLeavesThePackageAsItWas) {
    TempDir folder;
    // For the missing row the path names a file that is never written.
    const auto package = GetParam().bytes.empty() ? folder.Path() / "package" : folder.Write("package", GetParam().bytes);
    const ResverOutcome outcome = RunResverWith({"set-version", NarrowPath(package), "2.0"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "resver: setting the version of '" + NarrowPath(package) + "' to '2.0': " + GetParam().reason + "\n");
    // A refused package keeps its exact bytes.
    if (!GetParam().bytes.empty()) {
        EXPECT_EQ(FileBytes(package), GetParam().bytes);
    }
    // The folder holds one file, or none when nothing was there, so a refusal leaves no temporary
    // file either.
    EXPECT_EQ(FolderEntries(folder.Path()).size(), GetParam().bytes.empty() ? 0u : 1u);
}

// Refusals cover a missing path, text that fails to load, a root without Version, text with no
// element, a declaration taken as the root, a binary root without Version, and the example package
// cut at 60 bytes, inside its Version string.
INSTANTIATE_TEST_SUITE_P(
    Table, SetVersionRefusalTest,
    testing::Values(
        RefusalCase{"missing", "", "nothing exists at this path"},
        RefusalCase{"does_not_load", "<P Version=\"1\">\n<Q></R>", "the text does not load: Unmatched end tag"},
        RefusalCase{"no_version", "<P A=\"1\"/>",
                    "the root element \"P\" has no Version attribute; set-version changes a Version that is there"},
        RefusalCase{"no_root", "text alone",
                    "the library finds no element in the text, so there is no root element to hold a Version attribute"},
        RefusalCase{"declaration", "<?xml version=\"1.0\"?><P Version=\"1\"/>",
                    "the root is the XML declaration at the head of the text, so the version read is the "
                    "declaration's version attribute, not the package's"},
        RefusalCase{"binary_without_version", BinaryPackage(u"P", {}),
                    "the root element \"P\" has no Version attribute; set-version changes a Version that is there"},
        RefusalCase{"binary_cut_inside_the_version", testing_support::ExamplePackage().substr(0, 60),
                    "the binary data ends inside the root's Version attribute"}),
    CaseLabel());

// A version one unit longer than kMaxBinaryStringUnits is refused and the file keeps its bytes,
// instead of a string the binary form cannot hold being written.
TEST(SetVersionTest, ABinaryStringHoldsNoLongerVersion) {
    TempDir folder;
    const auto package = folder.Write("package.xmd", Binary(u"1"));
    const ResverOutcome outcome =
        RunResverWith({"set-version", NarrowPath(package), std::string(KelXmlDoc::kMaxBinaryStringUnits + 1, '9')});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("the new version is longer than a binary package string holds"), std::string::npos)
        << outcome.err;
    EXPECT_EQ(FileBytes(package), Binary(u"1"));
}

}  // namespace
