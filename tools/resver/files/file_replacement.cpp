// Writes a file whole or not at all, through a temporary file renamed over the target.
#include "tools/resver/files/file_replacement.h"

#include <stdexcept>
#include <system_error>

#include "platform/file_writing.h"
#include "platform/syserror.h"
#include "tools/resver/common/failure_report.h"
#include "tools/resver/common/package_file.h"
#include "tools/resver/files/unique_file.h"
#include "tools/resver/common/utf8_encoding.h"

namespace resver {

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMostLinksFollowed = 40;

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

const char* KindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory: return "a folder";
        case std::filesystem::file_type::fifo: return "a FIFO (named pipe)";
        case std::filesystem::file_type::character: return "a character device";
        case std::filesystem::file_type::block: return "a block device";
        case std::filesystem::file_type::socket: return "a socket";
        default: break;
    }
    return "not a regular file";
}

// What stands at the path, links followed as the system follows them (also the ones only the system can,
// like /proc/self/fd/1): nothing, a regular file, or something that must not be replaced.
void RefuseAnythingButARegularFile(const std::filesystem::path& path, const std::string& shown) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    RaiseIfOutOfMemory(error);
    if (status.type() == std::filesystem::file_type::not_found || status.type() == std::filesystem::file_type::regular) {
        return;
    }
    if (error) {
        throw std::runtime_error("cannot tell what " + Quoted(shown) + " is: " + error.message());
    }
    throw std::runtime_error(Quoted(shown) + " is " + KindOf(status.type()) +
                             ", not a regular file, so it is not replaced (- writes to standard output)");
}

// The file a chain of symbolic links leads to, which need not exist yet; the path itself when it is none.
std::filesystem::path FollowLinks(const std::filesystem::path& target, const std::string& shown) {
    std::filesystem::path path = target;
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
        RaiseIfOutOfMemory(error);
        if (!std::filesystem::is_symlink(status)) return path;
        const std::filesystem::path leadsTo = std::filesystem::read_symlink(path, error);
        RaiseIfOutOfMemory(error);
        if (error) throw std::runtime_error("cannot follow the link " + Quoted(shown) + ": " + error.message());
        path = leadsTo.is_absolute() ? leadsTo : path.parent_path() / leadsTo;
    }
    throw std::runtime_error("cannot follow the link " + Quoted(shown) + ": " +
                             std::make_error_code(std::errc::too_many_symbolic_link_levels).message());
}

}  // namespace

FileReplacement::FileReplacement(const std::filesystem::path& target, std::string targetAsGiven) {
    RefuseAnythingButARegularFile(target, targetAsGiven);
    replaced_ = FollowLinks(target, targetAsGiven);
    replacedAsShown_ = replaced_ == target ? targetAsGiven : replaced_.u8string();
    RefuseAnythingButARegularFile(replaced_, replacedAsShown_);

    std::error_code error;
    const bool replacing = std::filesystem::is_regular_file(replaced_, error);
    RaiseIfOutOfMemory(error);
    temporary_ = CreateUniqueFile(stream_, replaced_, replacedAsShown_, replacing ? &replaced_ : nullptr, false,
                                  &temporaryAsShown_);
}

FileReplacement::~FileReplacement() {
    if (committed_) return;
    // Windows cannot delete a file that is still open.
    stream_.Abandon();
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

const std::filesystem::path& FileReplacement::Finish() {
    finished_ = true;
    stream_.Finish(temporaryAsShown_);
    return temporary_;
}

void FileReplacement::Commit() {
    if (!finished_) Finish();
    if (!platform::RenameOver(temporary_, replaced_)) {
        throw std::runtime_error("cannot rename the temporary file " + Quoted(temporaryAsShown_) + " to " +
                                 Quoted(replacedAsShown_) + ": " +
                                 EncodeUtf8(SystemErrorText(platform::LastErrorCode())));
    }
    committed_ = true;
    if (!platform::SyncFolder(replaced_.parent_path())) {
        throw std::runtime_error(Quoted(replacedAsShown_) + " is written, but its folder could not be synced to "
                                 "disk: " + EncodeUtf8(SystemErrorText(platform::LastErrorCode())));
    }
}

}  // namespace resver
