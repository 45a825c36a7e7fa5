// Files as the loaders need them: the existence test, open for reading, read, seek, size and close.
// Callers never see the system's own types; the win32 or posix backend is chosen by the build.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// An open file, or null for none. On Windows it is the HANDLE itself.
using FileHandle = void*;

// POSIX has no share modes: there both values open the file the same way.
enum class OpenAccess {
    // FILE_READ_DATA shared for reading only: fails while another handle may write the file.
    ReadShareRead,
    // GENERIC_READ shared for reading and writing.
    ReadShareReadWrite,
};

enum class SeekOrigin { Begin, Current };

// True when a directory search for the path finds an entry (a directory counts).
bool PathExists(const std::u16string& path);

// Opens an existing regular file (on Windows a disk file); null on failure, with the reason in LastErrorCode().
// A directory never opens; nor does a FIFO, pipe, socket or device (ENOTSUP, ERROR_NOT_SUPPORTED), whose
// reads could wait or go on for ever, and the open itself never waits for one.
FileHandle OpenFileForReading(const std::u16string& path, OpenAccess access);

// Raises HResultError with HRESULT_FROM_WIN32 of `errorCode`, the LastErrorCode() of an open that failed, when
// the system rather than the file fell short: no descriptor or handle left (the process's or the system's)
// or no memory for the open (EMFILE, ENFILE, ENOMEM; ERROR_TOO_MANY_OPEN_FILES, ERROR_NOT_ENOUGH_MEMORY,
// ERROR_OUTOFMEMORY, ERROR_NO_SYSTEM_RESOURCES). Such a failure says nothing about the file, so a caller
// that makes a fact about the file of a failed open asks this first. Returns for every other code.
void RaiseIfOpenLackedResources(uint32_t errorCode);

// One synchronous read of up to `size` bytes, fewer when the file ends first or the read breaks off.
// `delivered` is always written, 0 on failure.
bool ReadFile(FileHandle file, void* buffer, uint32_t size, uint32_t* delivered);

// Moves the file position by a 64-bit distance; `newPosition` may be null.
bool SeekFile(FileHandle file, int64_t distance, SeekOrigin origin, int64_t* newPosition);

// The full 64-bit size; false when the system cannot tell it (LastErrorCode() says why).
bool QueryFileSize(FileHandle file, uint64_t* size);

void CloseFile(FileHandle file);

}  // namespace platform
