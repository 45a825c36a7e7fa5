// Writing files, for the tools: the library itself never writes. A new file is created beside the one it
// will replace, written, made durable, and renamed over it, so that a reader sees the old file or the new
// one and a failure at any step leaves the old one in place.
#pragma once

#include <cstddef>
#include <filesystem>

namespace platform {

// One file being written. Every false return leaves the system's reason in LastErrorCode().
class NewFile {
public:
    NewFile() = default;
    // Closes a file still open, without making it durable; removing it is the caller's part.
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Creates `path`, failing when anything is there already. `model`, when not null, names the regular
    // file the new one will replace: the new file takes its permission bits and, where the system lets
    // this user give it away, its owner and group. `privateToUser` makes a file only its user may read.
    bool Create(const std::filesystem::path& path, const std::filesystem::path* model, bool privateToUser);

    // Writes all the bytes, or fails: a full disk or a file-size limit is a failure reported here (on
    // POSIX SIGXFSZ is ignored for the call, so the limit does not end the process).
    bool Write(const void* bytes, std::size_t size);

    // Makes the data written so far durable before the file takes the target's name.
    bool Sync();

    // Closes the file, reporting a failure the system only tells at closing. True when none is open.
    bool Close();

private:
    void* handle_ = nullptr;
};

// Renames `from` over `to`, which is replaced when it exists; both in one folder.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the folder's entries durable, a rename in it included. True where the system has nothing to do.
bool SyncFolder(const std::filesystem::path& folder);

// The user's folder for temporary files: TMPDIR, else /tmp, on POSIX; GetTempPathW on Windows. False when
// the system names none. (std::filesystem::temp_directory_path reports running out of memory as an error
// code on some C++ libraries, and loses memory doing it.)
bool TemporaryFolder(std::filesystem::path* folder);

}  // namespace platform
