// Standard streams on POSIX carry bytes as they are: nothing to switch.
#include "platform/standard_streams.h"

namespace platform {

void SetStandardInputBinary() {}

void SetStandardOutputBinary() {}

}  // namespace platform
