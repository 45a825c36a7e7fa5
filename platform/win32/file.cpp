// Files on Windows: a FileHandle is the HANDLE itself, and each function is the one system call it names.
// Only disk files open.
#include "platform/file.h"
#include "platform/hresult_error.h"
#include "platform/system_file_calls.h"

#include "platform/win32/win32_support.h"

namespace platform {

static_assert(sizeof(FileHandle) == sizeof(HANDLE), "a FileHandle carries a HANDLE");

bool PathExists(const std::u16string& path) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(win32::SystemPath(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

FileHandle OpenFileForReading(const std::u16string& path, OpenAccess access) {
    // The probe asks for the data only and lets others read; the loader also tolerates writers.
    const DWORD desiredAccess = access == OpenAccess::ReadShareRead ? FILE_READ_DATA : GENERIC_READ;
    const DWORD shareMode =
        access == OpenAccess::ReadShareRead ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
    const HANDLE file = CreateFileW(win32::SystemPath(path).c_str(), desiredAccess, shareMode, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    // A pipe, console or other device (NUL, COM1) has no end a read could count on: a pipe whose writer
    // holds it open would keep the reader waiting for ever.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    return file;
}

void RaiseIfOpenLackedResources(uint32_t errorCode) {
    if (errorCode == ERROR_TOO_MANY_OPEN_FILES || errorCode == ERROR_NOT_ENOUGH_MEMORY ||
        errorCode == ERROR_OUTOFMEMORY || errorCode == ERROR_NO_SYSTEM_RESOURCES) {
        throw HResultError(hresult::FromWin32(errorCode));
    }
}

// The system calls behind the file-call table (platform/file_calls.cpp), which tests may stand in front of.
namespace system_file {

bool ReadFile(FileHandle file, void* buffer, uint32_t size, uint32_t* delivered) {
    DWORD read = 0;
    const bool ok = ::ReadFile(file, buffer, size, &read, nullptr) != FALSE;
    if (delivered != nullptr) *delivered = ok ? read : 0;
    return ok;
}

bool SeekFile(FileHandle file, int64_t distance, SeekOrigin origin, int64_t* newPosition) {
    const auto target = static_cast<uint64_t>(distance);
    LONG high = static_cast<LONG>(static_cast<uint32_t>(target >> 32));
    const LONG low = static_cast<LONG>(static_cast<uint32_t>(target));
    // A new position whose low part is 0xFFFFFFFF looks like the failure value; only a fresh error
    // code tells them apart.
    SetLastError(NO_ERROR);
    const DWORD newLow = SetFilePointer(file, low, &high, origin == SeekOrigin::Begin ? FILE_BEGIN : FILE_CURRENT);
    if (newLow == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return false;
    if (newPosition != nullptr) {
        *newPosition = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | newLow);
    }
    return true;
}

bool QueryFileSize(FileHandle file, uint64_t* size) {
    DWORD high = 0;
    // A genuine size with a low part of 0xFFFFFFFF must not be taken for a failure by a stale error.
    SetLastError(NO_ERROR);
    const DWORD low = GetFileSize(file, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return false;
    *size = (static_cast<uint64_t>(high) << 32) | low;
    return true;
}

}  // namespace system_file

void CloseFile(FileHandle file) {
    if (file != nullptr) CloseHandle(file);
}

}  // namespace platform
