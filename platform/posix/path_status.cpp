// ExaminePath on POSIX: stat's errno tells a missing entry (ENOENT, ENOTDIR) from a path it could not look at.
#include "platform/path_status.h"

#include <cerrno>

#include <sys/stat.h>

#include "platform/posix/native_path.h"

namespace platform {

namespace {

bool MeansAbsent(int code) { return code == ENOENT || code == ENOTDIR; }

}  // namespace

PathPresence ExaminePath(const std::u16string& path, uint32_t* error) {
    *error = 0;
    std::string nativePath;
    struct stat status;
    if (posix::ToNativePath(path, &nativePath) && stat(nativePath.c_str(), &status) == 0) {
        return PathPresence::Present;
    }
    const int code = errno;
    if (MeansAbsent(code)) return PathPresence::Absent;
    *error = static_cast<uint32_t>(code);
    return PathPresence::Unknown;
}

}  // namespace platform
