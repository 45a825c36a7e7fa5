// resver inspect: the reasons it finds for what the library reads (a table of small packages), and how it
// shows them, as JSON and for a person, for one package, several, and standard input.
#include <gtest/gtest.h>

#include "entry/version_compare.h"

#include "tests/support/binary_package.h"
#include "tests/support/temp_files.h"
#include "tests/tools/case_label.h"
#include "tests/tools/package_bytes.h"
#include "tests/tools/resver_outcome.h"
#include "tools/resver/inspect/json_string.h"
#include "tools/resver/inspect/package_inspection.h"

namespace {

using resver::ReasonCode;
using resver::TextBodyForm;
using testing_support::NarrowPath;
using testing_support::TempDir;
using testing_support::Utf16LeBytes;
using testing_support::WidePath;

// The tree of a document into which nothing loaded: its root, "Document", with nothing else. The
// tests expect it whenever loading fails or is never attempted.
const std::string kNewDocumentTree = R"({"name":"Document","text":"","attributes":[],"children":[]})";

// Used where a test pins down only part of the output.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The path as inspect --json writes it (a Windows path's backslashes escaped).
std::string JsonPath(const std::string& path) { return resver::JsonString(WidenArgument(path.c_str())); }

// One row: the package's bytes, every reason expected in order, the version read, and the text
// encoding.
struct ReasonCase {
    const char* label;
    std::string bytes;
    std::vector<ReasonCode> reasons;
    std::u16string version;
    std::optional<TextBodyForm> encoding;  // empty for a binary package
    // Compared with every reason that carries a byte, so all such reasons in one row share this
    // offset.
    std::optional<uint64_t> byte = std::nullopt;  // of the reason that has one
    // Line and column are checked only on a LoadError reason.
    int32_t line = 0;                             // of a load error
    int32_t column = 0;
};

class InspectReasonTest : public testing::TestWithParam<ReasonCase> {};

TEST_P(InspectReasonTest, FindsWhyThePackageReadsAsItDoes) {
    const ReasonCase& wanted = GetParam();
    TempDir folder;
    const resver::PackageInspection inspection(WidePath(folder.Write("package", wanted.bytes)));

    // The codes are gathered in order and compared as a whole list, so both a missing reason and
    // an extra one fail.
    std::vector<ReasonCode> codes;
    for (const resver::Reason& reason : inspection.reasons) {
        codes.push_back(reason.code);
        if (reason.byte) {
            EXPECT_EQ(reason.byte, wanted.byte);
        }
        if (reason.code == ReasonCode::LoadError) {
            EXPECT_EQ(reason.line, wanted.line);
            EXPECT_EQ(reason.column, wanted.column);
        }
    }
    EXPECT_EQ(codes, wanted.reasons);
    EXPECT_EQ(inspection.version, wanted.version);
    // A layout exists only for text packages; this is an ASSERT, so the dereference below never
    // runs when the layout is absent.
    ASSERT_EQ(inspection.layout.has_value(), wanted.encoding.has_value());
    if (wanted.encoding) {
        EXPECT_EQ(inspection.layout->encoding, *wanted.encoding);
    }
    // The version is the default exactly when a reason says why it could not be read.
    const bool defaulted = !inspection.loaded || inspection.document.GetRoot().GetAttribute(u"Version", nullptr) == nullptr;
    EXPECT_EQ(inspection.RestsOnDefault(), defaulted);
}

// The binary cut rows below slice this package at byte offsets.
const std::string kExample = testing_support::ExamplePackage();  // Pkg, Version="1.0", 70 bytes

INSTANTIATE_TEST_SUITE_P(
    Table, InspectReasonTest,
    testing::Values(
        ReasonCase{"utf8_with_version", kUtf8Mark + "<P Version=\"1.2\"/>", {}, u"1.2", TextBodyForm::Utf8},
        ReasonCase{"utf16le_with_version", "\xFF\xFE" + Utf16LeBytes(u"<P Version=\"1.3\"/>"), {}, u"1.3",
                   TextBodyForm::Utf16Le},
        ReasonCase{"ansi_without_mark", "<P Version=\"1.4\"/>", {}, u"1.4", TextBodyForm::ThreadAnsi},
        ReasonCase{"root_without_version", "<P Name=\"x\"><Q Version=\"2\"/></P>", {ReasonCode::NoVersion}, u"0.0.0",
                   TextBodyForm::ThreadAnsi},
        ReasonCase{"empty_file", "", {ReasonCode::NoRoot}, u"0.0.0", TextBodyForm::ThreadAnsi},
        ReasonCase{"text_without_elements", "just words <!-- and a comment -->", {ReasonCode::NoRoot}, u"0.0.0",
                   TextBodyForm::ThreadAnsi},
        ReasonCase{"utf16_big_endian", std::string("\xFE\xFF\0<\0P\0/\0>", 10),
                   {ReasonCode::UnsupportedMark, ReasonCode::TextEndsAtZero, ReasonCode::NoRoot}, u"0.0.0",
                   TextBodyForm::ThreadAnsi, 2},
        ReasonCase{"utf32_little_endian", std::string("\xFF\xFE\0\0<\0\0\0P\0\0\0", 12),
                   {ReasonCode::UnsupportedMark, ReasonCode::TextEndsAtZero, ReasonCode::NoRoot}, u"0.0.0",
                   TextBodyForm::Utf16Le, 2},
        ReasonCase{"utf32_big_endian", std::string("\0\0\xFE\xFF\0\0\0<", 8),
                   {ReasonCode::UnsupportedMark, ReasonCode::TextEndsAtZero, ReasonCode::NoRoot}, u"0.0.0",
                   TextBodyForm::ThreadAnsi, 0},
        ReasonCase{"utf16_without_mark", Utf16LeBytes(u"<P Version=\"1\"/>"),
                   {ReasonCode::TextEndsAtZero, ReasonCode::LoadError}, u"0.0.0", TextBodyForm::ThreadAnsi, 1, 1, 2},
        ReasonCase{"zero_padding_is_no_reason", "<P Version=\"1.5\"/>" + std::string(8, '\0'), {}, u"1.5",
                   TextBodyForm::ThreadAnsi},
        ReasonCase{"syntax_error", "<P Version=\"1\">\n  <Q></R>\n</P>", {ReasonCode::LoadError}, u"0.0.0",
                   TextBodyForm::ThreadAnsi, std::nullopt, 2, 10},
        ReasonCase{"declaration_is_the_root", "<?xml version=\"1.0\"?><P Version=\"2\"/>", {ReasonCode::PiRoot},
                   u"1.0", TextBodyForm::ThreadAnsi},
        ReasonCase{"declaration_after_a_comment", "<!-- c --><?xml version=\"1.1\"?><P Version=\"2\"/>",
                   {ReasonCode::PiRoot}, u"1.1", TextBodyForm::ThreadAnsi},
        ReasonCase{"declaration_without_version", "<?xml encoding=\"utf-8\"?><P Version=\"2\"/>",
                   {ReasonCode::PiRoot, ReasonCode::NoVersion}, u"0.0.0", TextBodyForm::ThreadAnsi},
        // An ordinary element that happens to be named xml is no declaration.
        ReasonCase{"element_named_xml", "<xml Version=\"3\"/>", {}, u"3", TextBodyForm::ThreadAnsi},
        ReasonCase{"binary_whole", kExample, {}, u"1.0", std::nullopt},
        ReasonCase{"binary_without_version", BinaryPackage(u"P", {{u"Name", u"x"}}), {ReasonCode::NoVersion}, u"0.0.0",
                   std::nullopt},
        ReasonCase{"binary_cut_before_the_child_count", kExample.substr(0, 66), {ReasonCode::BinaryEnded}, u"1.0",
                   std::nullopt, 66},
        ReasonCase{"binary_cut_inside_the_version_value", kExample.substr(0, 60), {ReasonCode::BinaryEnded}, u"",
                   std::nullopt, 58},
        ReasonCase{"binary_cut_inside_the_attribute_name", kExample.substr(0, 40),
                   {ReasonCode::BinaryEnded, ReasonCode::NoVersion}, u"0.0.0", std::nullopt, 38}),
    CaseLabel());

// A missing path exits with 0 and writes nothing to standard error. The JSON gives null for
// format, encoding and error, one not-found reason and the new document's tree; the person's
// report says the same in words.
TEST(InspectTest, MissingPackageIsReportedWithoutLoading) {
    TempDir folder;
    const std::string path = NarrowPath(folder.Path() / "absent.xml");

    const ResverOutcome json = RunResverWith({"inspect", "--json", path});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    EXPECT_EQ(json.out, R"({"path":)" + JsonPath(path) +
                            R"(,"exists":false,"format":null,"encoding":null,"loaded":false,"error":null,)"
                            R"("version":"0.0.0","reasons":[{"code":"not-found","text":"nothing exists at this path"}],)"
                            R"("tree":)" + kNewDocumentTree + "}\n");

    const ResverOutcome person = RunResverWith({"inspect", path});
    EXPECT_EQ(person.status, 0);
    EXPECT_EQ(person.out, "package: " + path +
                              "\nexists: no\nformat: none (nothing to read)\nencoding: none (not read)\n"
                              "loaded: no (not attempted)\nerror: (none)\nversion: 0.0.0\n"
                              "reason: nothing exists at this path\ntree:\n  Document\n");
}

// A folder is there but opens as no file: the system's own reason is shown, whatever its wording.
TEST(InspectTest, AFolderExistsAndTheSystemSaysWhyItDoesNotOpen) {
    // The temporary folder itself exists but is no file. The only reason, NotOpened, wraps the
    // system's error text, which is checked only for being present.
    TempDir folder;
    const resver::PackageInspection inspection(WidePath(folder.Path()));
    EXPECT_EQ(inspection.presence, platform::PathPresence::Present);
    EXPECT_FALSE(inspection.format.has_value());
    EXPECT_FALSE(inspection.error.empty());
    ASSERT_EQ(inspection.reasons.size(), 1u);
    EXPECT_EQ(inspection.reasons[0].code, ReasonCode::NotOpened);
    EXPECT_EQ(inspection.reasons[0].text, u"the file cannot be opened: " + inspection.error);
}

TEST(InspectTest, TextPackageShowsItsWholeTree) {
    TempDir folder;
    // A UTF-8 mark, é as the bytes C3 A9, and &quot; entities in an attribute value.
    const std::string path = NarrowPath(folder.Write(
        "package.xml", kUtf8Mark + "<Package Version=\"1.2.3\" Name=\"Caf\xC3\xA9\">"
                                   "<File Path=\"a.dat\">hello</File><File Path=\"b &quot;x&quot;\"/></Package>"));

    const ResverOutcome json = RunResverWith({"inspect", "--json", path});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    EXPECT_EQ(json.out,
              R"({"path":)" + JsonPath(path) +
                  R"(,"exists":true,"format":"text","encoding":"utf-8","loaded":true,"error":null,"version":"1.2.3",)"
                  R"("reasons":[],"tree":)"
                  R"({"name":"Package","text":"","attributes":[["Version","1.2.3"],["Name","Caf\u00e9"]],"children":[)"
                  R"({"name":"File","text":"hello","attributes":[["Path","a.dat"]],"children":[]},)"
                  R"({"name":"File","text":"","attributes":[["Path","b \"x\""]],"children":[]}]}})"
                  "\n");

    const ResverOutcome person = RunResverWith({"inspect", path});
    EXPECT_EQ(person.status, 0);
    // The person's listing indents two spaces per level, shows é as raw UTF-8, escapes quotes
    // inside values with a backslash, and adds "text:" only for an element whose text is not
    // empty.
    EXPECT_EQ(person.out, "package: " + path +
                              "\nexists: yes\nformat: text\nencoding: UTF-8, after the byte-order mark EF BB BF\n"
                              "loaded: yes\nerror: (none)\nversion: 1.2.3\ntree:\n"
                              "  Package Version=\"1.2.3\" Name=\"Caf\xC3\xA9\"\n"
                              "    File Path=\"a.dat\" text: \"hello\"\n"
                              "    File Path=\"b \\\"x\\\"\"\n");
}

TEST(InspectTest, ALoadErrorShowsItsPlaceAndNullStandsForNoError) {
    TempDir folder;
    const std::string broken = NarrowPath(folder.Write("broken.xml", kUtf8Mark + "<Package Version=\"1.0\">\n<a></b>"));

    const ResverOutcome json = RunResverWith({"inspect", "--json", broken});
    EXPECT_EQ(json.status, 0);
    EXPECT_TRUE(Contains(json.out, R"("loaded":false,"error":"Line: 2, Column: 8, Error: Unmatched end tag\u3002",)"
                                   R"("version":"0.0.0","reasons":[{"code":"load-error","text":"the text does not load: )"
                                   R"(Unmatched end tag","line":2,"column":8}],"tree":)" +
                                       kNewDocumentTree + "}\n"))
        << json.out;

    const ResverOutcome person = RunResverWith({"inspect", broken});
    // The person's report shows the same message in UTF-8 (E3 80 82 at its end) and puts the place
    // in parentheses after the reason.
    EXPECT_TRUE(Contains(person.out, "\nloaded: no\nerror: Line: 2, Column: 8, Error: Unmatched end tag\xE3\x80\x82\n"
                                     "version: 0.0.0\nreason: the text does not load: Unmatched end tag (line 2, "
                                     "column 8)\ntree:\n"))
        << person.out;
}

TEST(InspectTest, ABinaryPackageCutShortSaysWhereItsDataEnded) {
    TempDir folder;
    // The 66-byte cut from the table again, this time seen through both outputs.
    const std::string path = NarrowPath(folder.Write("cut.xmd", kExample.substr(0, 66)));
    const ResverOutcome json = RunResverWith({"inspect", "--json", path});
    // A binary package has no text encoding, so encoding is null. It still loads, and the reason's
    // text and its byte both give 66.
    EXPECT_TRUE(Contains(json.out, R"("format":"binary","encoding":null,"loaded":true,"error":null,"version":"1.0",)"
                                   R"("reasons":[{"code":"binary-ended","text":"the binary data ends at byte 66, before )"
                                   R"(the records it announces; the records from there on read as empty","byte":66}])"))
        << json.out;
    const ResverOutcome person = RunResverWith({"inspect", path});
    EXPECT_TRUE(Contains(person.out, "\nformat: binary\nencoding: UTF-16LE strings of the binary form\n")) << person.out;
}

TEST(InspectTest, SeveralPackagesGiveOneJsonLineOrOneReportEach) {
    TempDir folder;
    // One text package and one binary one, so a single run covers both formats.
    const std::string first = NarrowPath(folder.Write("a.xml", "<A Version=\"1\"/>"));
    const std::string second = NarrowPath(folder.Write("b.xmd", BinaryPackage(u"B", {{u"Version", u"2"}})));

    const ResverOutcome json = RunResverWith({"inspect", "--json", first, second});
    EXPECT_EQ(json.status, 0);
    // The first line starts with the first path and the second line starts right after it. The
    // only other newline is the final character, so there are exactly two lines.
    const std::size_t firstLineEnd = json.out.find('\n');
    ASSERT_NE(firstLineEnd, std::string::npos);
    EXPECT_EQ(json.out.rfind(R"({"path":)" + JsonPath(first) + ",", 0), 0u) << json.out;
    const std::string secondStart = R"({"path":)" + JsonPath(second) + ",";
    EXPECT_EQ(json.out.compare(firstLineEnd + 1, secondStart.size(), secondStart), 0) << json.out;
    EXPECT_EQ(json.out.find('\n', firstLineEnd + 1), json.out.size() - 1);

    const ResverOutcome person = RunResverWith({"inspect", first, second});
    // In the person's form, a blank line separates the first report's tree from the second report.
    EXPECT_TRUE(Contains(person.out, "tree:\n  A Version=\"1\"\n\npackage: " + second + "\n")) << person.out;
}

TEST(InspectTest, StandardInputIsInspectedUnderItsOwnName) {
    // "-" reads standard input. JSON names it "-" and the person's form names it "(standard
    // input)"; with no mark its encoding is "ansi".
    const ResverOutcome json = RunResverWith({"inspect", "--json", "-"}, "<P Version=\"4\"/>");
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out.rfind(R"({"path":"-","exists":true,"format":"text","encoding":"ansi",)", 0), 0u) << json.out;
    const ResverOutcome person = RunResverWith({"inspect", "-"}, "<P Version=\"4\"/>");
    EXPECT_EQ(person.out.rfind("package: (standard input)\nexists: yes\n", 0), 0u) << person.out;
}

}  // namespace
