// <windows.h> for the win32 backend, without the rarely used parts and without the min/max macros that
// would break std::min and std::max. Only Windows-only sources include it: platform/win32, the DLL entry
// point and the Windows test helpers.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace platform {
namespace win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 code units");

// The path as the W functions read it: the units up to the first NUL, as the system would stop there.
std::wstring SystemPath(const std::u16string& path);

}  // namespace win32
}  // namespace platform
