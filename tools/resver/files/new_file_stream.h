// An output stream into a newly created file (platform::NewFile), which reports a failed write with the
// system's reason when the file is finished, instead of a bare failed stream.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/file_writing.h"

namespace resver {

class NewFileStream : public std::ostream {
public:
    NewFileStream();
    ~NewFileStream() override;
    NewFileStream(const NewFileStream&) = delete;
    NewFileStream& operator=(const NewFileStream&) = delete;

    // platform::NewFile::Create; false with the system's code in `error`.
    bool Create(const std::filesystem::path& path, const std::filesystem::path* model, bool privateToUser,
                uint32_t* error);

    // Writes what is buffered, makes the data durable and closes the file. Throws std::runtime_error
    // "cannot write the temporary file '<shownName>': <reason>" when any write or these steps failed.
    void Finish(const std::string& shownName);

    // Closes the file without writing what is buffered, for a file that is about to be removed.
    void Abandon();

private:
    class Buffer : public std::streambuf {
    public:
        Buffer();
        platform::NewFile file;
        bool failed = false;
        uint32_t error = 0;  // the system's code of the first failed write

    protected:
        int_type overflow(int_type next) override;
        int sync() override;

    private:
        bool Drain();
        std::vector<char> bytes_;
    };

    Buffer buffer_;
};

}  // namespace resver
