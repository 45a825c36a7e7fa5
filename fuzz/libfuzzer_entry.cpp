// The libFuzzer entry point of one fuzz program. The build compiles this file once per target and names the
// body to call in OSK_FUZZ_BODY, so the bodies stay plain functions the replay test can call as well.
#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) { return OSK_FUZZ_BODY(data, size); }
