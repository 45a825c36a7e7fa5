// Where pack, unpack and set-version write: a file replaced whole, or standard output for "-".
#include "tools/resver/package_output.h"

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "entry/version_compare.h"
#include "platform/filesystem_path.h"
#include "platform/standard_streams.h"
#include "tools/resver/package_file.h"

namespace resver {

// For "-" the package is built in a private temporary file and copied to standard output only in
// Commit, so a run that throws before Commit sends nothing there; any other target goes through a
// FileReplacement at the converted path.
PackageOutput::PackageOutput(const char* target, std::ostream& standardOutput) : standardOutput_(standardOutput) {
    if (std::strcmp(target, "-") == 0) {
        staged_ = std::make_unique<PrivateTemporaryFile>();
        return;
    }
    std::filesystem::path path;
    if (!platform::ToFilesystemPath(WidenPathArgument(target), &path)) {
        throw std::runtime_error(std::string("'") + target + "' cannot be spelled as a file name here");
    }
    replacement_ = std::make_unique<FileReplacement>(path, target);
}

std::ostream& PackageOutput::Stream() { return staged_ ? staged_->Stream() : replacement_->Stream(); }

// Returns the written package's path in the library's form, so a caller can load it back before
// Commit; `finished_` keeps Commit from finishing a second time.
std::u16string PackageOutput::Finish() {
    finished_ = true;
    if (replacement_) return LibraryPath(replacement_->Finish());
    staged_->Finish();
    return LibraryPath(staged_->Path());
}

void PackageOutput::Commit() {
    if (!finished_) Finish();
    if (replacement_) {
        replacement_->Commit();
        return;
    }
    // Copies the staged file in 64 KiB pieces with standard output switched to binary first;
    // gcount() carries the short final piece, and bad() tells a read failure from the normal end
    // of the file.
    std::ifstream staged(staged_->Path(), std::ios::binary);
    if (!staged) throw std::runtime_error("cannot read back the package bound for standard output");
    platform::SetStandardOutputBinary();
    std::vector<char> piece(64 * 1024);
    while (staged) {
        staged.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        standardOutput_.write(piece.data(), staged.gcount());
    }
    if (staged.bad()) throw std::runtime_error("cannot read back the package bound for standard output");
}

}  // namespace resver
