// A private file in the system's temporary folder, removed when it goes.
#include "tools/resver/files/private_temporary_file.h"

#include <stdexcept>
#include <system_error>

#include "platform/file_writing.h"
#include "platform/syserror.h"
#include "tools/resver/common/package_file.h"
#include "tools/resver/files/unique_file.h"
#include "tools/resver/common/utf8_encoding.h"

namespace resver {

namespace {

std::filesystem::path TemporaryFolder() {
    std::filesystem::path folder;
    if (!platform::TemporaryFolder(&folder)) {
        throw std::runtime_error("cannot find the temporary folder: " +
                                 EncodeUtf8(SystemErrorText(platform::LastErrorCode())));
    }
    return folder;
}

}  // namespace

PrivateTemporaryFile::PrivateTemporaryFile() {
    const std::filesystem::path base = TemporaryFolder() / "resver-package";
    path_ = CreateUniqueFile(stream_, base, base.u8string(), nullptr, true, &shownName_);
}

PrivateTemporaryFile::~PrivateTemporaryFile() {
    // Windows cannot delete a file that is still open.
    stream_.Abandon();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

void PrivateTemporaryFile::Finish() { stream_.Finish(shownName_); }

}  // namespace resver
