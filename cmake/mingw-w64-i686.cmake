# Cross build for 32-bit Windows with MinGW-w64. Nothing runs the result here (no 32-bit wine on this
# kernel), so no emulator is set and builds with this file leave the tests off.
set(OSK_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
