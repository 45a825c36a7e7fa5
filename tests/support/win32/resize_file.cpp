// ResizeFile on Windows: the end of file moved with the 64-bit SetFilePointerEx, in 32-bit programs too.
#include "tests/support/temp_files.h"

#include "platform/win32/win32_support.h"

namespace testing_support {

bool ResizeFile(const std::filesystem::path& path, uint64_t size) {
    const HANDLE file =
        CreateFileW(path.wstring().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool resized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return resized;
}

}  // namespace testing_support
