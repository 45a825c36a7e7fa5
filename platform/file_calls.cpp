// The open, read, seek and size calls of platform/file.h, dispatched through the file-call table so that tests
// can stand between the loaders and the disk. The table is constant-initialised: it holds the system calls
// before any code runs, whatever the order of static initialisation.
#include "platform/file_call_table.h"
#include "platform/system_file_calls.h"

namespace platform {

namespace {
constexpr FileCallTable kSystemCalls = {&system_file::OpenFileForReading, &system_file::ReadFile,
                                        &system_file::SeekFile, &system_file::QueryFileSize};
FileCallTable g_calls = kSystemCalls;
}  // namespace

FileCallTable& FileCalls() { return g_calls; }

const FileCallTable& SystemFileCalls() { return kSystemCalls; }

FileHandle OpenFileForReading(const std::u16string& path, OpenAccess access) { return g_calls.open(path, access); }

bool ReadFile(FileHandle file, void* buffer, uint32_t size, uint32_t* delivered) {
    return g_calls.read(file, buffer, size, delivered);
}

bool SeekFile(FileHandle file, int64_t distance, SeekOrigin origin, int64_t* newPosition) {
    return g_calls.seek(file, distance, origin, newPosition);
}

bool QueryFileSize(FileHandle file, uint64_t* size) { return g_calls.querySize(file, size); }

}  // namespace platform
