// The seam behind the open, read, seek and size calls of platform/file.h: every such call goes through this
// table, which starts out holding the backend's own calls. A test swaps an entry for one that fails or comes
// up short, to show what the loaders make of a misbehaving disk, or that counts the opens of a command;
// nothing else ever changes it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file.h"

namespace platform {

struct FileCallTable {
    FileHandle (*open)(const std::u16string& path, OpenAccess access);
    bool (*read)(FileHandle file, void* buffer, uint32_t size, uint32_t* delivered);
    bool (*seek)(FileHandle file, int64_t distance, SeekOrigin origin, int64_t* newPosition);
    bool (*querySize)(FileHandle file, uint64_t* size);
};

// The table the calls of file.h use. Change it only while no other thread uses files.
FileCallTable& FileCalls();

// The backend's own calls, for a test's replacement to pass through to, and to put back.
const FileCallTable& SystemFileCalls();

}  // namespace platform
