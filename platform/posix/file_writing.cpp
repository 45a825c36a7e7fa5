// Writing files on POSIX: open with O_EXCL, fchown and fchmod after the replaced file, write loops that
// survive EINTR and short writes with SIGXFSZ ignored, fsync of the data and of the folder.
#define _FILE_OFFSET_BITS 64  // large files on 32-bit Linux too; must come before any include

#include "platform/file_writing.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

namespace {

// The descriptor is stored plus one, so that descriptor 0 is not the empty handle.
int Descriptor(void* handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle) - 1); }
void* Handle(int descriptor) { return reinterpret_cast<void*>(static_cast<intptr_t>(descriptor) + 1); }

// The owner and mode of the replaced file, as far as this user may set them. Giving a file away needs
// privileges most users lack: then the group alone is tried, and failing that the new file stays the
// user's own, as a copy made by hand would.
void TakeOwnerAndMode(int descriptor, const struct stat& model) {
    struct stat own;
    if (fstat(descriptor, &own) == 0 && (own.st_uid != model.st_uid || own.st_gid != model.st_gid)) {
        if (fchown(descriptor, model.st_uid, model.st_gid) != 0) {
            (void)!fchown(descriptor, static_cast<uid_t>(-1), model.st_gid);
        }
    }
    // After fchown, which clears the set-user and set-group bits.
    (void)!fchmod(descriptor, model.st_mode & 07777);
}

// Ignores SIGXFSZ while it lives: past the file-size limit a write then fails with EFBIG instead of the
// signal ending the process with the temporary file left behind.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        saved_ = sigaction(SIGXFSZ, &ignore, &previous_) == 0;
    }
    ~FileSizeSignalIgnored() {
        if (saved_) sigaction(SIGXFSZ, &previous_, nullptr);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction previous_ = {};
    bool saved_ = false;
};

}  // namespace

NewFile::~NewFile() {
    if (handle_ != nullptr) close(Descriptor(handle_));
}

bool NewFile::Create(const std::filesystem::path& path, const std::filesystem::path* model, bool privateToUser) {
    struct stat modelStatus;
    const bool haveModel = model != nullptr && stat(model->c_str(), &modelStatus) == 0;
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, privateToUser ? 0600 : 0666);
    if (descriptor == -1) return false;
    handle_ = Handle(descriptor);
    if (haveModel) TakeOwnerAndMode(descriptor, modelStatus);
    return true;
}

bool NewFile::Write(const void* bytes, std::size_t size) {
    const FileSizeSignalIgnored signalIgnored;
    const auto* next = static_cast<const unsigned char*>(bytes);
    while (size > 0) {
        // At most 1 GiB a call keeps each request within ssize_t on 32-bit systems.
        const std::size_t piece = size < (std::size_t{1} << 30) ? size : (std::size_t{1} << 30);
        const ssize_t written = write(Descriptor(handle_), next, piece);
        if (written == -1 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool NewFile::Sync() {
    int result;
    do {
        result = fsync(Descriptor(handle_));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool NewFile::Close() {
    if (handle_ == nullptr) return true;
    const int descriptor = Descriptor(handle_);
    handle_ = nullptr;
    // Linux releases the descriptor even when close reports EINTR, so it is never retried.
    return close(descriptor) == 0 || errno == EINTR;
}

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    return rename(from.c_str(), to.c_str()) == 0;
}

bool SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor == -1) return false;
    int result;
    do {
        result = fsync(descriptor);
    } while (result != 0 && errno == EINTR);
    // A file system that keeps no folder data to sync says EINVAL: nothing was left undone.
    const bool synced = result == 0 || errno == EINVAL;
    const int saved = errno;
    close(descriptor);
    errno = saved;
    return synced;
}

bool TemporaryFolder(std::filesystem::path* folder) {
    const char* named = std::getenv("TMPDIR");
    *folder = named != nullptr && *named != '\0' ? named : "/tmp";
    return true;
}

}  // namespace platform
