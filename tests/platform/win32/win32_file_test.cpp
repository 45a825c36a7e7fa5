// What only the Windows file backend does: share modes, wildcard searches, the system's own wording, disk
// files only, and which failed opens are the system's rather than the file's.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/file.h"
#include "platform/file_handle_holder.h"
#include "platform/hresult_error.h"
#include "platform/syserror.h"
#include "platform/win32/win32_support.h"
#include "tests/support/open_lacking_resources.h"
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
    FileHandleHolder file(platform::OpenFileForReading(WidePath(path), OpenAccess::ReadShareReadWrite));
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

// A pipe that its server holds open, with no data in it, would keep a reader waiting for ever; the NUL
// device has no end either. Each is refused at once.
TEST(Win32FileTest, OnlyADiskFileOpens) {
    const std::wstring pipeName = L"\\\\.\\pipe\\osk-rvc-test-" + std::to_wstring(GetCurrentProcessId());
    const std::u16string pipe(pipeName.begin(), pipeName.end());
    for (OpenAccess access : {OpenAccess::ReadShareRead, OpenAccess::ReadShareReadWrite}) {
        // An instance of its own for each open: a client that has come and gone leaves its instance busy.
        const HANDLE server = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                               PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
        ASSERT_NE(server, INVALID_HANDLE_VALUE);
        for (const std::u16string& path : {pipe, std::u16string(u"NUL")}) {
            SetLastError(NO_ERROR);
            EXPECT_EQ(platform::OpenFileForReading(path, access), nullptr);
            EXPECT_EQ(platform::LastErrorCode(), static_cast<uint32_t>(ERROR_NOT_SUPPORTED));
        }
        CloseHandle(server);
    }
}

TEST(Win32FileTest, OpensShortOfHandlesOrMemoryRaise) {
    for (DWORD code : {ERROR_TOO_MANY_OPEN_FILES, ERROR_NOT_ENOUGH_MEMORY, ERROR_OUTOFMEMORY,
                       ERROR_NO_SYSTEM_RESOURCES}) {
        EXPECT_EQ(testing_support::RaisedForOpenError(code), hresult::FromWin32(code)) << code;
    }
    EXPECT_EQ(testing_support::RaisedForOpenError(ERROR_OUTOFMEMORY), hresult::kOutOfMemory);
    for (DWORD code : {DWORD{NO_ERROR}, DWORD{ERROR_FILE_NOT_FOUND}, DWORD{ERROR_PATH_NOT_FOUND},
                       DWORD{ERROR_ACCESS_DENIED}, DWORD{ERROR_SHARING_VIOLATION}, DWORD{ERROR_NOT_SUPPORTED},
                       DWORD{ERROR_INVALID_NAME}}) {
        EXPECT_EQ(testing_support::RaisedForOpenError(code), 0) << code;
    }
}

}  // namespace
