// The streams one resver run reads and writes, and the packages it names.
#include "tools/resver/resver_io.h"

#include <cstring>

#include "entry/version_compare.h"

namespace resver {

std::u16string ResverIo::PackagePath(const char* argument) {
    if (std::strcmp(argument, "-") == 0) return standardInput_.Path();
    return WidenPathArgument(argument);
}

std::string ShownArgument(const char* argument) {
    if (std::strcmp(argument, "-") == 0) return "standard input";
    return std::string("'") + argument + "'";
}

}  // namespace resver
