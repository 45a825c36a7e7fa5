# Toolchain of the MSVC-ABI test host: clang for OSK_MSVC_TARGET (x86_64-pc-windows-msvc or
# i686-pc-windows-msvc), linking with lld-link, with no Windows SDK and no MSVC C runtime. Compiler checks
# build static libraries only, since nothing here could link a program against a C runtime.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET ${OSK_MSVC_TARGET})
set(CMAKE_LINKER lld-link)
set(CMAKE_AR llvm-ar)
set(CMAKE_RC_COMPILER llvm-rc)
set(CMAKE_MT llvm-mt)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_C_STANDARD_LIBRARIES "")
set(CMAKE_C_FLAGS_INIT "-ffreestanding -fno-stack-protector")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
