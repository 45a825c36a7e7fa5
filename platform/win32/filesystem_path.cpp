// UTF-16 paths as std::filesystem paths on Windows, whose native path type is the wide string of the W calls.
#include "platform/filesystem_path.h"

#include "platform/win32/win32_support.h"

namespace platform {

bool ToFilesystemPath(const std::u16string& path, std::filesystem::path* result) {
    std::wstring systemPath = win32::SystemPath(path);
    if (systemPath.empty()) return false;
    *result = std::filesystem::path(std::move(systemPath));
    return true;
}

}  // namespace platform
