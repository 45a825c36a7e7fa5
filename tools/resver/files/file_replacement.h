// Writes a file whole or not at all: the bytes go to a temporary file in the target's folder, which takes
// the target's name only once everything is written and durable. A reader of the target sees the old file
// or the new one, never a part, and a failure leaves the target as it was.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "tools/resver/files/new_file_stream.h"

namespace resver {

class FileReplacement {
public:
    // A symbolic link as `target` is written through: the file it leads to is replaced, the link stays. A
    // target that is there but not a regular file (a folder, a FIFO, a device) is refused, since renaming
    // over it would not write where it leads. A replaced file's permission bits and owner go to the new one.
    // `targetAsGiven` is the target as the user spelled it, for messages. Throws std::runtime_error with the
    // reason when the target is refused or the temporary file cannot be created.
    FileReplacement(const std::filesystem::path& target, std::string targetAsGiven);
    // Removes the temporary file unless Commit succeeded.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    std::ostream& Stream() { return stream_; }

    // Writes out and closes the temporary file, its data made durable; throws std::runtime_error when any
    // write failed (a full disk, a file-size limit). Its path, for reading it back before the commit.
    const std::filesystem::path& Finish();

    // Renames the finished temporary file over the target, then makes the rename durable. Throws
    // std::runtime_error with the reason when the rename fails.
    void Commit();

private:
    std::filesystem::path replaced_;   // the target, its symbolic links followed
    std::string replacedAsShown_;
    std::filesystem::path temporary_;
    std::string temporaryAsShown_;
    NewFileStream stream_;
    bool finished_ = false;
    bool committed_ = false;
};

}  // namespace resver
