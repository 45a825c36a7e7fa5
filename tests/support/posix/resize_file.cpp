// ResizeFile on POSIX: std::filesystem's resize_file is truncate with a 64-bit size here, 32-bit builds too.
#include "tests/support/temp_files.h"

namespace testing_support {

bool ResizeFile(const std::filesystem::path& path, uint64_t size) {
    std::error_code failed;
    std::filesystem::resize_file(path, size, failed);
    return !failed;
}

}  // namespace testing_support
