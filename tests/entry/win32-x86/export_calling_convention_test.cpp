// 32-bit x86 Windows only: the export is __cdecl, so the caller removes the two arguments it pushed. Were
// it __stdcall, the function would remove them itself, and a host that follows the header (or a C# or
// Python __cdecl binding) would find its stack pointer 8 bytes off after every call. Only assembly can see
// which side removed them; on x64 there is one convention and nothing to tell apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "OskResourceVersionControl.h"
#include "tests/entry/sample_packages.h"
#include "tests/support/temp_files.h"

// CallCountingPoppedBytes(function, version, path, popped): pushes path and version as a C caller does,
// calls function, stores in *popped how many bytes of them the callee removed itself (0 for __cdecl,
// 8 for __stdcall), puts the stack back as it was, and returns the callee's answer.
extern "C" int CallCountingPoppedBytes(const void* function, const char* version, const char* path,
                                       std::int32_t* popped);

asm(R"(
    .text
    .globl _CallCountingPoppedBytes
_CallCountingPoppedBytes:
    pushl %ebp
    movl  %esp, %ebp
    pushl %esi
    movl  %esp, %esi          # the stack pointer before the arguments
    pushl 16(%ebp)            # path
    pushl 12(%ebp)            # version
    call  *8(%ebp)
    movl  %esp, %ecx
    subl  %esi, %ecx
    addl  $8, %ecx            # bytes the callee removed: where the stack is now, less where the call left it
    movl  20(%ebp), %edx
    movl  %ecx, (%edx)
    movl  %esi, %esp
    popl  %esi
    popl  %ebp
    ret
)");

namespace {

TEST(ExportCallingConvention, TheCallerRemovesTheArguments) {
    testing_support::TempDir dir;
    const std::string path =
        testing_support::NarrowPath(dir.Write("package.xml", sample_packages::TextWithVersion("2.1.13")));
    std::int32_t popped = -1;
    const int answer = CallCountingPoppedBytes(reinterpret_cast<const void*>(&CompareResPackageVersion), "2.1.14",
                                               path.c_str(), &popped);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(popped, 0);
}

}  // namespace
