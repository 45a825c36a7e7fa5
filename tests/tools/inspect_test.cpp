// resver inspect end to end: what it reports, as JSON and for a person, for packages that load, fail to
// load or are not there.
#include <gtest/gtest.h>

#include "tests/support/temp_files.h"
#include "tests/tools/package_bytes.h"
#include "tests/tools/resver_outcome.h"
#include "tools/resver/inspection_report.h"

namespace {

using testing_support::NarrowPath;
using testing_support::TempDir;

const std::string kNewDocumentTree =
    R"({"name":"Document","text":"","attributes":[],"children":[]})";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

ResverOutcome InspectJson(const std::string& path) { return RunResverWith({"inspect", "--json", path}); }
ResverOutcome InspectForPerson(const std::string& path) { return RunResverWith({"inspect", path}); }

TEST(InspectTest, MissingPackageIsReportedWithoutLoading) {
    TempDir folder;
    const std::string path = NarrowPath(folder.Path() / "absent.xml");

    const ResverOutcome json = InspectJson(path);
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    EXPECT_EQ(json.out, R"({"exists":false,"format":null,"loaded":false,"error":"","version":"0.0.0","tree":)" +
                            kNewDocumentTree + "}\n");

    const ResverOutcome person = InspectForPerson(path);
    EXPECT_EQ(person.status, 0);
    EXPECT_EQ(person.out, "package: " + path +
                              "\nexists: no\nformat: none (nothing at that path)\nloaded: no (not attempted)\n"
                              "error: (none)\nversion: 0.0.0\ntree:\n  Document\n");
}

TEST(InspectTest, DirectoryExistsButCannotBeSniffed) {
    TempDir folder;
    const ResverOutcome json = InspectJson(NarrowPath(folder.Path()));
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, R"({"exists":true,"format":null,"loaded":false,"error":"","version":"0.0.0","tree":)" +
                            kNewDocumentTree + "}\n");
}

TEST(InspectTest, TextPackageShowsItsWholeTree) {
    TempDir folder;
    const std::string path = NarrowPath(folder.Write(
        "package.xml", kUtf8Mark + "<Package Version=\"1.2.3\" Name=\"Caf\xC3\xA9\">"
                                   "<File Path=\"a.dat\">hello</File><File Path=\"b &quot;x&quot;\"/></Package>"));

    const ResverOutcome json = InspectJson(path);
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    EXPECT_EQ(json.out,
              R"({"exists":true,"format":"text","loaded":true,"error":"","version":"1.2.3","tree":)"
              R"({"name":"Package","text":"","attributes":[["Version","1.2.3"],["Name","Caf\u00e9"]],"children":[)"
              R"({"name":"File","text":"hello","attributes":[["Path","a.dat"]],"children":[]},)"
              R"({"name":"File","text":"","attributes":[["Path","b \"x\""]],"children":[]}]}})"
              "\n");

    const ResverOutcome person = InspectForPerson(path);
    EXPECT_EQ(person.status, 0);
    EXPECT_EQ(person.out, "package: " + path +
                              "\nexists: yes\nformat: text\nloaded: yes\nerror: (none)\nversion: 1.2.3\ntree:\n"
                              "  Package Version=\"1.2.3\" Name=\"Caf\xC3\xA9\"\n"
                              "    File Path=\"a.dat\" text: \"hello\"\n"
                              "    File Path=\"b \\\"x\\\"\"\n");
}

TEST(InspectTest, XmlDeclarationIsPointedOutToAPerson) {
    TempDir folder;
    const std::string path = NarrowPath(folder.Write(
        "declared.xml", kUtf8Mark + "<?xml version=\"1.0\" encoding=\"utf-8\"?><Package Version=\"2.3\"/>"));

    const ResverOutcome person = InspectForPerson(path);
    EXPECT_EQ(person.status, 0);
    EXPECT_TRUE(Contains(person.out, "\nversion: 1.0\n")) << person.out;
    EXPECT_TRUE(Contains(person.out, std::string("\n") + resver::kDeclarationNote + "\n")) << person.out;
    EXPECT_TRUE(Contains(person.out, "\ntree:\n  xml version=\"1.0\" encoding=\"utf-8\"\n")) << person.out;

    const ResverOutcome json = InspectJson(path);
    EXPECT_TRUE(Contains(json.out, R"("version":"1.0","tree":{"name":"xml",)")) << json.out;
}

TEST(InspectTest, NoNoteWithoutADeclaration) {
    TempDir folder;
    const std::string path = NarrowPath(folder.Write("plain.xml", kUtf8Mark + "<Package Version=\"2.3\"/>"));
    const ResverOutcome person = InspectForPerson(path);
    EXPECT_FALSE(Contains(person.out, "note:")) << person.out;
}

TEST(InspectTest, MalformedPackageShowsTheParserError) {
    TempDir folder;
    const std::string path = NarrowPath(folder.Write("broken.xml", kUtf8Mark + "<Package Version=\"1.0\"><a></b>"));

    const ResverOutcome json = InspectJson(path);
    EXPECT_EQ(json.status, 0);
    EXPECT_TRUE(Contains(json.out, R"({"exists":true,"format":"text","loaded":false,"error":"Line: )")) << json.out;
    EXPECT_TRUE(Contains(json.out, R"(","version":"0.0.0","tree":)" + kNewDocumentTree + "}\n")) << json.out;

    const ResverOutcome person = InspectForPerson(path);
    EXPECT_TRUE(Contains(person.out, "\nloaded: no\nerror: Line: ")) << person.out;
}

TEST(InspectTest, BinaryPackageIsSniffedAndLoadedAsBinary) {
    TempDir folder;
    const std::string path =
        NarrowPath(folder.Write("package.xmd", BinaryPackage(u"Pkg", {{u"Version", u"1.0"}, {u"Id", u"7"}})));

    const ResverOutcome json = InspectJson(path);
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, R"({"exists":true,"format":"binary","loaded":true,"error":"","version":"1.0","tree":)"
                        R"({"name":"Pkg","text":"","attributes":[["Version","1.0"],["Id","7"]],"children":[]}})"
                        "\n");

    const ResverOutcome person = InspectForPerson(path);
    EXPECT_TRUE(Contains(person.out, "\nformat: binary\n")) << person.out;
}

}  // namespace
