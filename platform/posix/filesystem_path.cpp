// UTF-16 paths as std::filesystem paths on POSIX: the locale's bytes, exactly as open() is given them.
#include "platform/filesystem_path.h"

#include "platform/posix/native_path.h"

namespace platform {

bool ToFilesystemPath(const std::u16string& path, std::filesystem::path* result) {
    std::string nativePath;
    if (!posix::ToNativePath(path, &nativePath)) return false;
    *result = std::filesystem::path(nativePath);
    return true;
}

}  // namespace platform
