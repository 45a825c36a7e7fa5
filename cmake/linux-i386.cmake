# 32-bit Linux (i386) on an x86-64 host: the same sources built with -m32, and the tests run under
# qemu-i386, so 32-bit pointers and sizes get exercised whether or not the kernel runs 32-bit code itself.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32")
set(CMAKE_CXX_FLAGS_INIT "-m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")

# The programs are dynamically linked against /lib/ld-linux.so.2 (libc6-i386), which qemu-i386 finds on
# this host's own root.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-i386)
