// Writing files on Windows: CreateFileW with CREATE_NEW, WriteFile loops, FlushFileBuffers, and
// MoveFileExW replacing the target with the write-through flag, which also makes the rename durable.
#include "platform/file_writing.h"

#include "platform/win32/win32_support.h"

namespace platform {

NewFile::~NewFile() {
    if (handle_ != nullptr) CloseHandle(handle_);
}

// Windows keeps permissions in the folder's inherited security, which the new file gets as the old one
// did; neither `model` nor `privateToUser` needs more (the temporary folder is the user's own).
bool NewFile::Create(const std::filesystem::path& path, const std::filesystem::path* /*model*/,
                     bool /*privateToUser*/) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    handle_ = file;
    return true;
}

bool NewFile::Write(const void* bytes, std::size_t size) {
    const auto* next = static_cast<const unsigned char*>(bytes);
    while (size > 0) {
        const DWORD piece = size < (std::size_t{1} << 30) ? static_cast<DWORD>(size) : (DWORD{1} << 30);
        DWORD written = 0;
        if (!::WriteFile(handle_, next, piece, &written, nullptr)) return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        next += written;
        size -= written;
    }
    return true;
}

bool NewFile::Sync() { return FlushFileBuffers(handle_) != FALSE; }

bool NewFile::Close() {
    if (handle_ == nullptr) return true;
    const HANDLE file = handle_;
    handle_ = nullptr;
    return CloseHandle(file) != FALSE;
}

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

bool SyncFolder(const std::filesystem::path& /*folder*/) { return true; }

bool TemporaryFolder(std::filesystem::path* folder) {
    wchar_t buffer[MAX_PATH + 2];
    const DWORD length = GetTempPathW(MAX_PATH + 2, buffer);
    if (length == 0 || length > MAX_PATH + 1) return false;
    *folder = std::wstring(buffer, length);
    return true;
}

}  // namespace platform
