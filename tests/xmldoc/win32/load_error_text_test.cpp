// On Windows a file that cannot be opened leaves exactly the system's message for its error code in
// lastError, closing line break included.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/temp_files.h"
#include "tests/support/win32/system_message.h"
#include "xmldoc/document.h"

namespace {

// One row per path that cannot be opened: name becomes the test's name and its printed form,
// relativePath is joined onto a fresh empty temporary folder, and errorCode is the Windows error
// whose system message is expected.
struct MissingCase {
    const char* name;
    const char* relativePath;
    uint32_t errorCode;
};

// Lets gtest print a failing row by its name rather than as raw bytes.
void PrintTo(const MissingCase& row, std::ostream* out) { *out << row.name; }

class LoadErrorTextTest : public testing::TestWithParam<MissingCase> {};

TEST_P(LoadErrorTextTest, IsTheSystemsMessageVerbatim) {
    const MissingCase& row = GetParam();
    testing_support::TempDir dir;
    const std::u16string expected = testing_support::SystemMessageFor(row.errorCode);
    // Checks that the expected message ends in CR LF, so the equality below also proves the
    // closing line break is kept.
    ASSERT_GE(expected.size(), 2u);
    ASSERT_EQ(expected.substr(expected.size() - 2), u"\r\n");

    KelXmlDoc::CDocument document;
    EXPECT_FALSE(
        document.Load(testing_support::WidePath(dir.Path() / row.relativePath).c_str(), KelXmlDoc::LoadModeText));
    EXPECT_EQ(document.GetErrorText(), expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, LoadErrorTextTest,
                         testing::Values(MissingCase{"MissingFile", "missing.xml", 2 /* ERROR_FILE_NOT_FOUND */},
                                         MissingCase{"MissingFolder", "missing/package.xml",
                                                     3 /* ERROR_PATH_NOT_FOUND */}),
                         [](const testing::TestParamInfo<MissingCase>& test) { return std::string(test.param.name); });

}  // namespace
