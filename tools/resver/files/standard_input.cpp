// A package read from standard input, kept in a private temporary file for the library.
#include "tools/resver/files/standard_input.h"

#include <stdexcept>
#include <vector>

#include "platform/standard_streams.h"
#include "tools/resver/common/package_file.h"

namespace resver {

const std::u16string& StandardInput::Path() {
    if (copy_) return path_;
    platform::SetStandardInputBinary();
    auto copy = std::make_unique<PrivateTemporaryFile>();
    std::vector<char> piece(64 * 1024);
    while (in_) {
        in_.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        copy->Stream().write(piece.data(), in_.gcount());
    }
    if (in_.bad()) throw std::runtime_error("cannot read standard input");
    copy->Finish();
    path_ = LibraryPath(copy->Path());
    copy_ = std::move(copy);
    return path_;
}

}  // namespace resver
