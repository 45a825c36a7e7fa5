// On POSIX an open file is an entry of /proc/self/fd; the watch counts them.
#include "tests/faults/open_file_watch.h"

#include <iterator>
#include <utility>

namespace testing_support {

namespace {

// The directory iterator holds one descriptor of its own while it counts, the same one each time.
long OpenDescriptorCount() {
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<long>(std::distance(begin(entries), end(entries)));
}

}  // namespace

OpenFileWatch::OpenFileWatch(std::filesystem::path file)
    : file_(std::move(file)), openAtStart_(OpenDescriptorCount()) {}

bool OpenFileWatch::NothingLeftOpen() const { return OpenDescriptorCount() == openAtStart_; }

}  // namespace testing_support
