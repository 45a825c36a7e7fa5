// Load: files that cannot be opened, unknown modes, and what each leaves in the document.
#include <gtest/gtest.h>

#include "tests/support/temp_files.h"
#include "tests/xmldoc/tree_dump.h"
#include "xmldoc/document.h"

using KelXmlDoc::CDocument;
using testing_support::DumpTree;
using testing_support::TempDir;
using testing_support::WidePath;

namespace {
// A document whose tree and error text show whether a failed load touched them.
void Prepare(CDocument& document) {
    document.GetRoot().SetName(u"Before");
    document.GetRoot().AddChild().SetName(u"kept");
    document.lastError = u"earlier";
}
}  // namespace

TEST(Load, AMissingFileLeavesTheSystemMessageAndTheTree) {
    TempDir dir;
    for (int32_t mode : {0, 1, 2, 7}) {
        CDocument document;
        Prepare(document);
        EXPECT_FALSE(document.Load(WidePath(dir.Path() / "missing.xml").c_str(), mode));
        EXPECT_FALSE(document.GetErrorText().empty());
        EXPECT_NE(document.GetErrorText(), u"earlier");
        EXPECT_EQ(DumpTree(document.GetRoot()), "Before{kept}");
    }
}

TEST(Load, ADirectoryOrANullOrEmptyPathCannotBeOpened) {
    TempDir dir;
    const std::u16string directory = WidePath(dir.Path());
    for (const char16_t* path : {directory.c_str(), u"", static_cast<const char16_t*>(nullptr)}) {
        CDocument document;
        Prepare(document);
        EXPECT_FALSE(document.Load(path, 0));
        EXPECT_NE(document.GetErrorText(), u"earlier");
        EXPECT_EQ(DumpTree(document.GetRoot()), "Before{kept}");
    }
}

TEST(Load, AnUnknownModeChangesNothingAndReleasesTheFile) {
    TempDir dir;
    const auto file = dir.Write("package.xml", std::string("<a Version=\"1\"/>"));
    for (int32_t mode : {-1, 3, 7}) {
        CDocument document;
        Prepare(document);
        EXPECT_FALSE(document.Load(WidePath(file).c_str(), mode));
        EXPECT_EQ(document.GetErrorText(), u"earlier");
        EXPECT_EQ(DumpTree(document.GetRoot()), "Before{kept}");
    }
    // The handle is gone: the file can be removed (Windows refuses while a handle is open).
    std::filesystem::remove(file);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Load, ASuccessfulLoadKeepsAnEarlierError) {
    TempDir dir;
    const auto file = dir.Write("package.xml", std::string("<a Version=\"1\"/>"));
    CDocument document;
    document.lastError = u"earlier";
    EXPECT_TRUE(document.Load(WidePath(file).c_str(), 0));
    EXPECT_EQ(document.GetErrorText(), u"earlier");
    EXPECT_EQ(DumpTree(document.GetRoot()), "a[Version=1]");
}

// Without memory running short, TryLoad is Loaded exactly when Load is true: every other failure is the
// package's (the faults sweep shows each failed allocation is OutOfMemory).
TEST(Load, TryLoadTellsALoadFromAPackageThatDoesNotLoad) {
    TempDir dir;
    struct Case {
        const char* label;
        std::string bytes;
        int32_t mode;
        KelXmlDoc::LoadOutcome outcome;
    };
    const Case cases[] = {
        {"text", "<a Version=\"1\"/>", KelXmlDoc::LoadModeText, KelXmlDoc::LoadOutcome::Loaded},
        {"binary", std::string("\0\0\0\0", 4), KelXmlDoc::LoadModeBinary, KelXmlDoc::LoadOutcome::Loaded},
        {"syntax error", "<a></b>", KelXmlDoc::LoadModeText, KelXmlDoc::LoadOutcome::NotLoaded},
        {"unknown mode", "<a/>", 7, KelXmlDoc::LoadOutcome::NotLoaded},
    };
    for (const Case& c : cases) {
        const auto file = dir.Write("package", c.bytes);
        CDocument document;
        EXPECT_EQ(document.TryLoad(WidePath(file).c_str(), c.mode), c.outcome) << c.label;
        EXPECT_EQ(document.Load(WidePath(file).c_str(), c.mode), c.outcome == KelXmlDoc::LoadOutcome::Loaded)
            << c.label;
    }
    CDocument document;
    EXPECT_EQ(document.TryLoad(WidePath(dir.Path() / "missing.xml").c_str(), 0), KelXmlDoc::LoadOutcome::NotLoaded);
    EXPECT_FALSE(document.GetErrorText().empty());
}
