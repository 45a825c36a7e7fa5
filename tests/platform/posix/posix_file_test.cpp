// What only the POSIX file backend does: the locale spelling of paths, refusing what Windows refuses, and
// reading regular files only.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A descriptor the test opened, closed when the test ends.
class UniqueDescriptor {
public:
    explicit UniqueDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~UniqueDescriptor() {
        if (descriptor_ != -1) close(descriptor_);
    }
    UniqueDescriptor(const UniqueDescriptor&) = delete;
    UniqueDescriptor& operator=(const UniqueDescriptor&) = delete;
    int Get() const { return descriptor_; }

private:
    int descriptor_;
};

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
        FileHandleHolder file(platform::OpenFileForReading(path, OpenAccess::ReadShareRead));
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
    FileHandleHolder file(platform::OpenFileForReading(withTail, OpenAccess::ReadShareRead));
    EXPECT_NE(file.Get(), nullptr);
}

// What is not a regular file has no end a read could count on; each is refused at once, the open included.
TEST(PosixFileTest, OnlyARegularFileOpens) {
    TempDir dir;
    const auto fifo = dir.Path() / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto heldFifo = dir.Path() / "held-pipe";
    ASSERT_EQ(mkfifo(heldFifo.c_str(), 0600), 0);
    // Open for reading and writing, so a writer holds it open: a read would wait for ever.
    const UniqueDescriptor writer(open(heldFifo.c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_NE(writer.Get(), -1);
    ASSERT_EQ(write(writer.Get(), "\0\0\0\0<\0X\0", 8), 8);
    const UniqueDescriptor terminal(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    ASSERT_NE(terminal.Get(), -1);
    ASSERT_EQ(grantpt(terminal.Get()), 0);
    ASSERT_EQ(unlockpt(terminal.Get()), 0);
    const std::string terminalName = ptsname(terminal.Get());

    for (const std::filesystem::path& path :
         {fifo, heldFifo, std::filesystem::path("/dev/zero"), std::filesystem::path("/dev/null"),
          std::filesystem::path(terminalName)}) {
        for (OpenAccess access : {OpenAccess::ReadShareRead, OpenAccess::ReadShareReadWrite}) {
            errno = 0;
            EXPECT_EQ(platform::OpenFileForReading(WidePath(path), access), nullptr) << path;
            EXPECT_EQ(platform::LastErrorCode(), static_cast<uint32_t>(ENOTSUP)) << path;
        }
    }
}

TEST(PosixFileTest, ARegularFileReadsBlocking) {
    TempDir dir;
    const auto path = dir.Write("package.xml", std::string("<a/>"));
    FileHandleHolder file(platform::OpenFileForReading(WidePath(path), OpenAccess::ReadShareRead));
    ASSERT_NE(file.Get(), nullptr);
    // The descriptor is the handle's value less one; the open's O_NONBLOCK is gone again.
    const int descriptor = static_cast<int>(reinterpret_cast<intptr_t>(file.Get()) - 1);
    EXPECT_EQ(fcntl(descriptor, F_GETFL) & O_NONBLOCK, 0);
}

TEST(PosixFileTest, TheMessageIsTheSystemWording) {
    ScopedThreadLocale locale("C");
    EXPECT_EQ(platform::SystemMessageText(ENOENT), u"No such file or directory");
}

}  // namespace
