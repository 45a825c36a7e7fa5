// The exception that string, container and pool operations raise: one 32-bit Windows HRESULT.
// Shared by every subsystem; holds no platform code, so it builds the same everywhere.
#pragma once

#include <cstdint>
#include <exception>

namespace hresult {
// Named with a k prefix so they never collide with the <windows.h> macros of the same meaning.
constexpr int32_t kInvalidArg = static_cast<int32_t>(0x80070057u);
constexpr int32_t kOutOfMemory = static_cast<int32_t>(0x8007000Eu);
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);

// HRESULT_FROM_WIN32: a code above 0 becomes an error of facility 7 carrying its low 16 bits;
// 0 and codes that already read as negative are used unchanged.
constexpr int32_t FromWin32(uint32_t code) {
    return static_cast<int32_t>(code) <= 0
               ? static_cast<int32_t>(code)
               : static_cast<int32_t>((code & 0x0000FFFFu) | (7u << 16) | 0x80000000u);
}
}  // namespace hresult

class HResultError : public std::exception {
public:
    explicit HResultError(int32_t code) noexcept : code_(code) {}
    int32_t Code() const noexcept { return code_; }
    const char* what() const noexcept override { return "HResultError"; }

private:
    int32_t code_;
};
