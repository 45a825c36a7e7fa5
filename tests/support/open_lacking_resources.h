// What RaiseIfOpenLackedResources makes of a system error code, for the backends' tests of it.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "platform/hresult_error.h"

namespace testing_support {

// The HRESULT raised for the code, or 0 when nothing was.
inline int32_t RaisedForOpenError(uint32_t code) {
    try {
        platform::RaiseIfOpenLackedResources(code);
    } catch (const HResultError& error) {
        return error.Code();
    }
    return 0;
}

}  // namespace testing_support
