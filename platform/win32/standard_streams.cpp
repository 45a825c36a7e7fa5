// Standard streams on Windows switched from the C runtime's text mode to binary.
#include "platform/standard_streams.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>

namespace platform {

void SetStandardInputBinary() { _setmode(_fileno(stdin), _O_BINARY); }

void SetStandardOutputBinary() {
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace platform
