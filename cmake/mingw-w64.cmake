# What both MinGW-w64 cross builds share; the per-architecture toolchain files set OSK_MINGW_TRIPLET and
# CMAKE_SYSTEM_PROCESSOR, then include this.
set(CMAKE_SYSTEM_NAME Windows)

# The -posix compilers, because the tests start threads through std::thread and only that threading model
# has it in this GCC; the library itself starts none, so it gains no dependency from the choice.
set(CMAKE_C_COMPILER ${OSK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OSK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${OSK_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${OSK_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A host loads the DLL on a clean Windows, and wine runs the tests with no MinGW folder on its path: so
# libgcc, libstdc++ and winpthread go inside every binary, and only KERNEL32 and the C runtime stay imports.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
