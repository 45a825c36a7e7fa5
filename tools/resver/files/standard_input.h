// A package read from standard input ("-"): copied whole into a private temporary file, since the library
// reads packages by name, and removed when resver is done. Read once, however often "-" is named.
#pragma once

#include <istream>
#include <memory>
#include <string>

#include "tools/resver/files/private_temporary_file.h"

namespace resver {

class StandardInput {
public:
    explicit StandardInput(std::istream& in) : in_(in) {}

    // The path of the copy as the library takes it; the first call reads standard input to its end. Throws
    // std::runtime_error when it cannot be read or copied.
    const std::u16string& Path();

private:
    std::istream& in_;
    std::unique_ptr<PrivateTemporaryFile> copy_;
    std::u16string path_;
};

}  // namespace resver
