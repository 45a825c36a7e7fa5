// Standard input and output carrying package bytes unchanged. Windows opens them in text mode, which
// turns LF into CR LF on the way out and stops reading at a 0x1A byte; POSIX streams are bytes already.
#pragma once

namespace platform {

// Call before the first read of a package from standard input.
void SetStandardInputBinary();

// Flushes standard output and switches it to bytes; call before writing a package there.
void SetStandardOutputBinary();

}  // namespace platform
