// What only the POSIX file backend does: the locale spelling of paths, and refusing what Windows refuses.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include <sys/stat.h>

#include "platform/file.h"
#include "platform/file_handle_holder.h"
#include "platform/syserror.h"
#include "tests/platform/posix/thread_locale.h"
#include "tests/support/temp_files.h"

namespace {

using platform::OpenAccess;
using testing_support::ScopedThreadLocale;
using testing_support::TempDir;
using testing_support::WidePath;

TEST(PosixFileTest, ADirectoryFailsWithEISDIR) {
    TempDir dir;
    errno = 0;
    EXPECT_EQ(platform::OpenFileForReading(WidePath(dir.Path()), OpenAccess::ReadShareReadWrite), nullptr);
    EXPECT_EQ(platform::LastErrorCode(), static_cast<uint32_t>(EISDIR));
}

TEST(PosixFileTest, TheEmptyPathFailsWithENOENT) {
    errno = 0;
    EXPECT_EQ(platform::OpenFileForReading(u"", OpenAccess::ReadShareRead), nullptr);
    EXPECT_EQ(platform::LastErrorCode(), static_cast<uint32_t>(ENOENT));
}

TEST(PosixFileTest, APathIsSpelledInTheThreadLocale) {
    TempDir dir;
    // "版本.xml" written with its UTF-8 name.
    dir.Write("\xE7\x89\x88\xE6\x9C\xAC.xml", std::string("<a/>"));
    const std::u16string path = WidePath(dir.Path()) + u"/\u7248\u672C.xml";
    {
        ScopedThreadLocale locale("C.UTF-8");
        EXPECT_TRUE(platform::PathExists(path));
        CFileHandleHolder file(platform::OpenFileForReading(path, OpenAccess::ReadShareRead));
        EXPECT_NE(file.Get(), nullptr);
    }
    // The C locale cannot spell these characters at all.
    ScopedThreadLocale locale("C");
    EXPECT_FALSE(platform::PathExists(path));
    errno = 0;
    EXPECT_EQ(platform::OpenFileForReading(path, OpenAccess::ReadShareRead), nullptr);
    EXPECT_EQ(platform::LastErrorCode(), static_cast<uint32_t>(EILSEQ));
}

TEST(PosixFileTest, ALoneSurrogateMakesThePathUnconvertible) {
    ScopedThreadLocale locale("C.UTF-8");
    TempDir dir;
    for (const std::u16string tail : {u"/a\xD800.xml", u"/a\xDC00.xml", u"/a\xD800"}) {
        errno = 0;
        EXPECT_EQ(platform::OpenFileForReading(WidePath(dir.Path()) + tail, OpenAccess::ReadShareRead), nullptr);
        EXPECT_EQ(platform::LastErrorCode(), static_cast<uint32_t>(EILSEQ));
        EXPECT_FALSE(platform::PathExists(WidePath(dir.Path()) + tail));
    }
}

TEST(PosixFileTest, ANulUnitEndsThePath) {
    TempDir dir;
    const auto path = dir.Write("real.xml", std::string("<a/>"));
    const std::u16string withTail = WidePath(path) + std::u16string(u"\0.ignored", 9);
    EXPECT_TRUE(platform::PathExists(withTail));
    CFileHandleHolder file(platform::OpenFileForReading(withTail, OpenAccess::ReadShareRead));
    EXPECT_NE(file.Get(), nullptr);
}

TEST(PosixFileTest, AFifoWithoutWriterOpensAndReadsAsEmpty) {
    TempDir dir;
    const auto fifo = dir.Path() / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening must not wait for a writer that never comes.
    CFileHandleHolder file(platform::OpenFileForReading(WidePath(fifo), OpenAccess::ReadShareRead));
    ASSERT_NE(file.Get(), nullptr);
    char buffer[12];
    uint32_t delivered = 99;
    EXPECT_TRUE(platform::ReadFile(file.Get(), buffer, sizeof buffer, &delivered));
    EXPECT_EQ(delivered, 0u);
}

TEST(PosixFileTest, TheMessageIsTheSystemWording) {
    ScopedThreadLocale locale("C");
    EXPECT_EQ(platform::SystemMessageText(ENOENT), u"No such file or directory");
}

}  // namespace
