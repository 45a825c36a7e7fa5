// What only the Windows file backend does: share modes, wildcard searches and the system's own wording.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/file.h"
#include "platform/file_handle_holder.h"
#include "platform/syserror.h"
#include "tests/support/temp_files.h"

namespace {

using platform::OpenAccess;
using testing_support::TempDir;
using testing_support::WidePath;

TEST(Win32FileTest, OnlyTheLoaderModeOpensAFileThatIsOpenForWriting) {
    TempDir dir;
    const auto path = dir.Write("busy.xml", std::string("<a/>"));
    std::ofstream writer(path, std::ios::binary | std::ios::app);
    ASSERT_TRUE(writer.is_open());

    EXPECT_EQ(platform::OpenFileForReading(WidePath(path), OpenAccess::ReadShareRead), nullptr);
    CFileHandleHolder file(platform::OpenFileForReading(WidePath(path), OpenAccess::ReadShareReadWrite));
    EXPECT_NE(file.Get(), nullptr);
}

TEST(Win32FileTest, WildcardsMatchInTheExistenceTestButNeverOpen) {
    TempDir dir;
    dir.Write("package.xml", std::string("<a/>"));
    const std::u16string pattern = WidePath(dir.Path()) + u"\\*.xml";
    EXPECT_TRUE(platform::PathExists(pattern));
    EXPECT_FALSE(platform::PathExists(WidePath(dir.Path()) + u"\\*.bin"));
    EXPECT_EQ(platform::OpenFileForReading(pattern, OpenAccess::ReadShareRead), nullptr);
}

TEST(Win32FileTest, TheMessageKeepsItsClosingLineBreak) {
    TempDir dir;
    EXPECT_EQ(platform::OpenFileForReading(WidePath(dir.Path() / "missing.xml"), OpenAccess::ReadShareReadWrite),
              nullptr);
    const std::u16string message = platform::SystemMessageText(platform::LastErrorCode());
    ASSERT_GE(message.size(), 2u);
    EXPECT_EQ(message.substr(message.size() - 2), u"\r\n");
}

}  // namespace
