# Cross build for 32-bit Windows with MinGW-w64; CTest runs the test programs under 32-bit wine, which
# needs a machine that can execute 32-bit programs (scripts/test-all.sh runs them only on such a machine).
set(OSK_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

cmake_path(SET CMAKE_CROSSCOMPILING_EMULATOR NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-x86.sh)
