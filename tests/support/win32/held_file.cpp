// HeldFile as a plain CreateFileW handle, so its share mode is exactly the one asked for (the C runtime's
// streams always share reading and writing).
#include "tests/support/win32/held_file.h"

#include "platform/win32/win32_support.h"

namespace testing_support {

HeldFile::HeldFile(const std::filesystem::path& path, HeldAccess access, unsigned sharing) : handle_(nullptr) {
    const DWORD desired = access == HeldAccess::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    DWORD share = 0;
    if (sharing & kShareReading) share |= FILE_SHARE_READ;
    if (sharing & kShareWriting) share |= FILE_SHARE_WRITE;
    const HANDLE file =
        CreateFileW(path.wstring().c_str(), desired, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) handle_ = file;
}

HeldFile::~HeldFile() {
    if (handle_ != nullptr) CloseHandle(handle_);
}

}  // namespace testing_support
