// A file only its user may read, in the system's temporary folder, removed when it goes: where a package
// from standard input waits for the library, which reads files by name, and where a package bound for
// standard output is checked before it is sent.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "tools/resver/files/new_file_stream.h"

namespace resver {

class PrivateTemporaryFile {
public:
    // Throws std::runtime_error with the reason when the file cannot be created.
    PrivateTemporaryFile();
    ~PrivateTemporaryFile();
    PrivateTemporaryFile(const PrivateTemporaryFile&) = delete;
    PrivateTemporaryFile& operator=(const PrivateTemporaryFile&) = delete;

    std::ostream& Stream() { return stream_; }

    // Writes out and closes the file; throws std::runtime_error when a write failed.
    void Finish();

    const std::filesystem::path& Path() const { return path_; }

private:
    NewFileStream stream_;
    std::filesystem::path path_;
    std::string shownName_;
};

}  // namespace resver
