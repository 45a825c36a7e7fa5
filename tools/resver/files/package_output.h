// Where pack, unpack and set-version write: a file replaced whole (FileReplacement), or standard output
// for "-". Either way the bytes are complete in a file before anyone sees them, so that a refusal half-way
// writes nothing and the result can be read back and checked first.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "tools/resver/files/file_replacement.h"
#include "tools/resver/files/private_temporary_file.h"

namespace resver {

class PackageOutput {
public:
    // `target` as given on the command line. Throws std::runtime_error when it is refused or its temporary
    // file cannot be made.
    PackageOutput(const char* target, std::ostream& standardOutput);

    std::ostream& Stream();

    // Writes out and closes the bytes' file, and returns its path as the library takes it.
    std::u16string Finish();

    // Replaces the target with the finished file, or copies it to standard output.
    void Commit();

private:
    std::ostream& standardOutput_;
    std::unique_ptr<FileReplacement> replacement_;
    std::unique_ptr<PrivateTemporaryFile> staged_;
    bool finished_ = false;
};

}  // namespace resver
