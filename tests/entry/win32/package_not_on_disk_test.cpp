// Windows only: a path that names a pipe its server holds open, or a device, is no package: the probe
// answers "0.0.0" at once instead of waiting in its first read for data that never comes.
#include <gtest/gtest.h>

#include <string>

#include "entry/package_version.h"
#include "platform/win32/win32_support.h"

namespace {

TEST(PackageNotOnDisk, APipeOrADeviceAnswersTheDefault) {
    const std::wstring pipeName = L"\\\\.\\pipe\\osk-rvc-probe-" + std::to_wstring(GetCurrentProcessId());
    const HANDLE server = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                           PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadPackageVersion(std::u16string(pipeName.begin(), pipeName.end())), u"0.0.0");
    EXPECT_EQ(ReadPackageVersion(u"NUL"), u"0.0.0");
    CloseHandle(server);
}

}  // namespace
