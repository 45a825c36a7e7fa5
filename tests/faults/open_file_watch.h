// Tells whether the code under test left a file open. Windows refuses to rename a file while a handle to it
// is open (the library never shares deletion), so there the watch renames the package and back; POSIX
// renames regardless, so there it compares the process's count of open descriptors instead.
#pragma once

#include <filesystem>

namespace testing_support {

class OpenFileWatch {
public:
    // Takes the state to compare against now: before the code under test opens `file`.
    explicit OpenFileWatch(std::filesystem::path file);

    // True when nothing opened since construction is still open.
    bool NothingLeftOpen() const;

private:
    std::filesystem::path file_;
    long openAtStart_;
};

}  // namespace testing_support
