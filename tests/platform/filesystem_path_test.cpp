// A UTF-16 path turned into a std::filesystem path names the very file the library opens by that path.
#include "platform/filesystem_path.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/file.h"
#include "platform/file_handle_holder.h"
#include "tests/support/temp_files.h"

namespace {

using testing_support::TempDir;
using testing_support::WidePath;

TEST(FilesystemPath, AFileWrittenThroughItIsTheOneTheLibraryOpens) {
    TempDir dir;
    const std::u16string path = WidePath(dir.Path() / "written.bin");
    std::filesystem::path converted;
    ASSERT_TRUE(platform::ToFilesystemPath(path, &converted));
    {
        // Written through std::ofstream at the converted path and closed at the brace, then opened
        // by the library with the original UTF-16 path; equal contents show that both name the
        // same file.
        std::ofstream out(converted, std::ios::binary);
        out << "through std::filesystem";
    }

    FileHandleHolder file(platform::OpenFileForReading(path, platform::OpenAccess::ReadShareRead));
    ASSERT_NE(file.Get(), nullptr);
    char bytes[64] = {};
    uint32_t delivered = 0;
    ASSERT_TRUE(platform::ReadFile(file.Get(), bytes, sizeof bytes, &delivered));
    EXPECT_EQ(std::string(bytes, delivered), "through std::filesystem");
}

TEST(FilesystemPath, TheNameEndsAtTheFirstNulAsTheFileCallsRead) {
    TempDir dir;
    std::filesystem::path converted;
    // The units after the embedded NUL are dropped, so "name", NUL, "ignored" converts to
    // dir/name.
    ASSERT_TRUE(platform::ToFilesystemPath(WidePath(dir.Path() / "name") + u'\0' + u"ignored", &converted));
    EXPECT_EQ(converted, dir.Path() / "name");
}

TEST(FilesystemPath, AnEmptyPathNamesNothing) {
    std::filesystem::path converted("unchanged");
    EXPECT_FALSE(platform::ToFilesystemPath(u"", &converted));
    // A path holding only a NUL is empty once cut at that NUL, so it fails like the empty string.
    EXPECT_FALSE(platform::ToFilesystemPath(std::u16string(1, u'\0'), &converted));
}

}  // namespace
