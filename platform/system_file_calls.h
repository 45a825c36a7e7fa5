// The backend's own open, read, seek and size calls, which each backend (win32 or posix) defines and the file-call
// table starts out with. Nothing but the table calls them directly.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file.h"

namespace platform {
namespace system_file {

FileHandle OpenFileForReading(const std::u16string& path, OpenAccess access);
bool ReadFile(FileHandle file, void* buffer, uint32_t size, uint32_t* delivered);
bool SeekFile(FileHandle file, int64_t distance, SeekOrigin origin, int64_t* newPosition);
bool QueryFileSize(FileHandle file, uint64_t* size);

}  // namespace system_file
}  // namespace platform
