// A new file under a name no other file has: a base name with a random suffix, created exclusively.
#include "tools/resver/files/unique_file.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <system_error>

#include "tools/resver/common/failure_report.h"
#include "tools/resver/common/package_file.h"
#include "tools/resver/common/utf8_encoding.h"

namespace resver {

namespace {

// Tries enough names that only a folder filled on purpose could exhaust them.
constexpr int kNameAttempts = 16;

// A random suffix makes two resver runs writing beside the same file pick different names.
std::string RandomSuffix(std::random_device& random) {
    const uint64_t value = (static_cast<uint64_t>(random()) << 32) ^ random();
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".resver-%016llx.tmp", static_cast<unsigned long long>(value));
    return suffix;
}

}  // namespace

std::filesystem::path CreateUniqueFile(NewFileStream& stream, const std::filesystem::path& base,
                                       const std::string& shownBase, const std::filesystem::path* model,
                                       bool privateToUser, std::string* shownName) {
    std::random_device random;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string suffix = RandomSuffix(random);
        std::filesystem::path path = base;
        path += suffix;
        *shownName = shownBase + suffix;
        uint32_t error = 0;
        if (stream.Create(path, model, privateToUser, &error)) return path;
        // Only a name someone else took is tried again.
        std::error_code statusError;
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, statusError);
        RaiseIfOutOfMemory(statusError);
        if (std::filesystem::exists(status)) continue;
        throw std::runtime_error("cannot create the temporary file '" + *shownName +
                                 "': " + EncodeUtf8(SystemErrorText(error)));
    }
    throw std::runtime_error("cannot find a free temporary file name beside '" + shownBase + "'");
}

}  // namespace resver
