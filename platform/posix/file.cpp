// Files on POSIX: a FileHandle carries a file descriptor, offset by one so that descriptor 0 is not null.
// POSIX has no share modes, so both access modes open the file the same way. Only regular files open.
#define _FILE_OFFSET_BITS 64  // a 64-bit off_t on 32-bit Linux too; must come before any include

#include "platform/file.h"
#include "platform/hresult_error.h"
#include "platform/system_file_calls.h"

#include <cerrno>
#include <cstdint>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "platform/posix/native_path.h"

namespace platform {

static_assert(sizeof(off_t) == 8, "file offsets must be 64-bit");

namespace {

FileHandle HandleFromDescriptor(int descriptor) {
    return reinterpret_cast<FileHandle>(static_cast<intptr_t>(descriptor) + 1);
}

// A null handle gives -1, which every call rejects with EBADF.
int DescriptorFromHandle(FileHandle file) {
    return static_cast<int>(reinterpret_cast<intptr_t>(file) - 1);
}

// Linux moves at most about 2 GiB per read; asking for less keeps each request within ssize_t on
// 32-bit systems as well.
constexpr uint32_t kLargestSingleRead = 1u << 30;

// Clears O_NONBLOCK again after an open that used it; true when the descriptor now blocks. The open set no
// other status flag that F_SETFL could change (O_APPEND, O_ASYNC, O_DIRECT, O_NOATIME), so clearing them all
// takes one call instead of reading them first.
bool MakeBlocking(int descriptor) { return fcntl(descriptor, F_SETFL, 0) != -1; }

}  // namespace

bool PathExists(const std::u16string& path) {
    std::string nativePath;
    if (!posix::ToNativePath(path, &nativePath)) return false;
    struct stat status;
    return stat(nativePath.c_str(), &status) == 0;
}

FileHandle OpenFileForReading(const std::u16string& path, OpenAccess /*access*/) {
    std::string nativePath;
    if (!posix::ToNativePath(path, &nativePath)) return nullptr;
    // O_NONBLOCK keeps the open itself from waiting forever on a FIFO that has no writer (or, for a device,
    // on a line that is not ready); nothing but a regular file is read, so it is cleared only for one.
    const int descriptor = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor == -1) return nullptr;
    struct stat status;
    int failure = 0;
    if (fstat(descriptor, &status) != 0) {
        failure = errno;
    } else if (S_ISDIR(status.st_mode)) {
        // Windows refuses to open a directory as a file; the callers count on that.
        failure = EISDIR;
    } else if (!S_ISREG(status.st_mode)) {
        // A FIFO, socket or device has no end a read could count on: a writer that holds a FIFO open, a
        // terminal or /dev/zero would keep the reader waiting or reading for ever.
        failure = ENOTSUP;
    } else if (!MakeBlocking(descriptor)) {
        failure = errno;
    }
    if (failure != 0) {
        close(descriptor);
        errno = failure;
        return nullptr;
    }
    return HandleFromDescriptor(descriptor);
}

void RaiseIfOpenLackedResources(uint32_t errorCode) {
    if (errorCode == EMFILE || errorCode == ENFILE || errorCode == ENOMEM) {
        throw HResultError(hresult::FromWin32(errorCode));
    }
}

// The system calls behind the file-call table (platform/file_calls.cpp), which tests may stand in front of.
namespace system_file {

bool ReadFile(FileHandle file, void* buffer, uint32_t size, uint32_t* delivered) {
    uint32_t ignored = 0;
    if (delivered == nullptr) delivered = &ignored;
    const int descriptor = DescriptorFromHandle(file);
    auto* bytes = static_cast<unsigned char*>(buffer);
    uint32_t total = 0;
    while (total < size) {
        const uint32_t wanted = size - total < kLargestSingleRead ? size - total : kLargestSingleRead;
        const ssize_t got = read(descriptor, bytes + total, wanted);
        if (got == -1 && errno == EINTR) continue;
        if (got == -1) {
            // Bytes already taken from the file are handed over; the error shows again on the next read.
            *delivered = total;
            return total != 0;
        }
        if (got == 0) break;
        total += static_cast<uint32_t>(got);
    }
    *delivered = total;
    return true;
}

bool SeekFile(FileHandle file, int64_t distance, SeekOrigin origin, int64_t* newPosition) {
    const int whence = origin == SeekOrigin::Begin ? SEEK_SET : SEEK_CUR;
    const off_t position = lseek(DescriptorFromHandle(file), static_cast<off_t>(distance), whence);
    if (position == -1) return false;
    if (newPosition != nullptr) *newPosition = static_cast<int64_t>(position);
    return true;
}

bool QueryFileSize(FileHandle file, uint64_t* size) {
    struct stat status;
    if (fstat(DescriptorFromHandle(file), &status) != 0) return false;
    *size = static_cast<uint64_t>(status.st_size);
    return true;
}

}  // namespace system_file

void CloseFile(FileHandle file) {
    if (file == nullptr) return;
    // Linux releases the descriptor even when close reports EINTR, so it is never retried.
    close(DescriptorFromHandle(file));
}

}  // namespace platform
