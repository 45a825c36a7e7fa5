// The streams one resver run reads and writes, and the packages it names: "-" is standard input, kept
// in a private temporary file (the library reads files by name) until the run ends.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "tools/resver/files/standard_input.h"

namespace resver {

class ResverIo {
public:
    ResverIo(std::istream& in, std::ostream& output, std::ostream& errors)
        : out(output), err(errors), standardInput_(in) {}

    // The package argument as the library takes it.
    std::u16string PackagePath(const char* argument);

    std::ostream& out;
    std::ostream& err;

private:
    StandardInput standardInput_;
};

// How messages name a package argument: 'name' in quotes, or standard input for "-".
std::string ShownArgument(const char* argument);

}  // namespace resver
