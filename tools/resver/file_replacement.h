// Writes a file whole or not at all: the bytes go to a temporary file in the target's folder, which takes the
// target's name only once everything is written and closed. A reader of the target sees the old file or the
// new one, never a part, and a failure leaves the target as it was.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace resver {

class FileReplacement {
public:
    // Creates the temporary file beside `target`. `targetAsGiven` is the target as the user spelled it,
    // for messages. Throws std::runtime_error with the reason when the file cannot be created.
    FileReplacement(std::filesystem::path target, std::string targetAsGiven);
    // Removes the temporary file unless Commit succeeded.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    std::ostream& Stream() { return stream_; }

    // Closes the temporary file and renames it over the target (an existing target is replaced). Throws
    // std::runtime_error with the reason when a write or the rename failed.
    void Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    // The temporary file's name as the user would spell it: the target as given plus the suffix.
    std::string temporaryAsGiven_;
    std::ofstream stream_;
    bool committed_ = false;
};

}  // namespace resver
