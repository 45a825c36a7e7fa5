// Writes a file whole or not at all, through a temporary file renamed over the target.
#include "tools/resver/file_replacement.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <system_error>

namespace resver {

namespace {

// Tries enough names that only a folder filled on purpose could exhaust them.
constexpr int kNameAttempts = 16;

// A random suffix makes two resver runs writing the same target pick different temporary files. The
// temporary file stays in the target's folder: a rename is only atomic within one file system.
std::string RandomSuffix(std::random_device& random) {
    const uint64_t value = (static_cast<uint64_t>(random()) << 32) ^ random();
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".resver-%016llx.tmp", static_cast<unsigned long long>(value));
    return suffix;
}

// What the C library said about the failed open or write, when it said anything.
std::string Reason(int savedErrno) {
    return savedErrno != 0 ? std::generic_category().message(savedErrno) : std::string("reason unknown");
}

}  // namespace

FileReplacement::FileReplacement(std::filesystem::path target, std::string targetAsGiven)
    : target_(std::move(target)) {
    std::random_device random;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string suffix = RandomSuffix(random);
        temporary_ = target_;
        temporary_ += suffix;
        temporaryAsGiven_ = targetAsGiven + suffix;
        std::error_code ignored;
        if (std::filesystem::exists(std::filesystem::symlink_status(temporary_, ignored))) continue;
        errno = 0;
        stream_.open(temporary_, std::ios::binary | std::ios::trunc);
        if (stream_.is_open()) return;
        throw std::runtime_error("cannot create the temporary file '" + temporaryAsGiven_ + "': " + Reason(errno));
    }
    throw std::runtime_error("cannot find a free temporary file name beside '" + targetAsGiven + "'");
}

FileReplacement::~FileReplacement() {
    if (committed_) return;
    // Windows cannot delete a file that is still open.
    stream_.close();
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void FileReplacement::Commit() {
    // Closing flushes; a write that failed at any point before has left the stream failed as well.
    stream_.close();
    if (stream_.fail()) {
        throw std::runtime_error("cannot write the temporary file '" + temporaryAsGiven_ + "': " + Reason(errno));
    }
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error) {
        throw std::runtime_error("cannot rename the temporary file '" + temporaryAsGiven_ + "' to the target: " +
                                 error.message());
    }
    committed_ = true;
}

}  // namespace resver
