// On Windows a file that someone holds open cannot be renamed: the watch moves the file away and back.
#include "tests/faults/open_file_watch.h"

#include <system_error>
#include <utility>

namespace testing_support {

OpenFileWatch::OpenFileWatch(std::filesystem::path file) : file_(std::move(file)), openAtStart_(0) {}

bool OpenFileWatch::NothingLeftOpen() const {
    std::filesystem::path moved = file_;
    moved += ".moved";
    std::error_code failed;
    std::filesystem::rename(file_, moved, failed);
    if (failed) return false;
    std::filesystem::rename(moved, file_, failed);
    return !failed;
}

}  // namespace testing_support
