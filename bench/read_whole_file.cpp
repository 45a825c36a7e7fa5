// POSIX reads straight into one malloc'ed block: no stream buffering, no zero-filling beyond what the kernel
// does for fresh pages.
#include "bench/read_whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

FileContent ReadWholeFile(const char* path, std::size_t* length) {
    *length = 0;
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) return nullptr;
    struct stat status {};
    FileContent content;
    if (fstat(file, &status) == 0) {
        const auto size = static_cast<std::size_t>(status.st_size);
        content.reset(static_cast<unsigned char*>(std::malloc(size + 1)));
        std::size_t done = 0;
        while (content && done < size) {
            const ssize_t got = read(file, content.get() + done, size - done);
            if (got <= 0) {
                content.reset();
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        *length = done;
    }
    close(file);
    return content;
}

}  // namespace bench
