// ExaminePath on Windows: the directory search's last error tells a missing file or folder from a path it
// could not look at.
#include "platform/path_status.h"

#include "platform/win32/win32_support.h"

namespace platform {

PathPresence ExaminePath(const std::u16string& path, uint32_t* error) {
    *error = 0;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(win32::SystemPath(path).c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
        return PathPresence::Present;
    }
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return PathPresence::Absent;
    *error = code;
    return PathPresence::Unknown;
}

}  // namespace platform
