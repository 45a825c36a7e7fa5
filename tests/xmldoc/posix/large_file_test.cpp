// A text package larger than 4 GiB: the content buffer is sized from the full 64-bit size, so a body that
// cannot be held fails the load with a message instead of being read through its low 32 bits.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>

#include "tests/support/temp_files.h"
#include "xmldoc/document.h"

namespace {

constexpr char16_t kTooLarge[] = u"XML文件太大，无法读取。";
constexpr char16_t kNoMemory[] = u"无法为XML文件分配内存。";

// With the kernel's heuristic overcommit, a single allocation far beyond memory and swap is refused at
// once; with overcommit always granted, the load would try to read a terabyte of holes.
bool HugeAllocationsAreRefused() {
    std::ifstream setting("/proc/sys/vm/overcommit_memory");
    int mode = -1;
    setting >> mode;
    return mode == 0 || mode == 2;
}

}  // namespace

TEST(LargeTextFile, ABodyThatCannotBeHeldFailsWithAMessage) {
    if (!HugeAllocationsAreRefused()) GTEST_SKIP() << "this machine grants any allocation";
    testing_support::TempDir dir;
    // 1 TiB and 5 bytes, almost all of it a hole: its low 32 bits alone would say 5 bytes, "<a/>" and a zero.
    const auto file = dir.Write("huge.xml", std::string("<a/>"));
    if (!testing_support::ResizeFile(file, (uint64_t{1} << 40) + 5)) {
        GTEST_SKIP() << "this file system cannot hold a sparse file of 1 TiB";
    }

    KelXmlDoc::CDocument document;
    document.GetRoot().SetName(u"Before");
    EXPECT_FALSE(document.Load(testing_support::WidePath(file).c_str(), KelXmlDoc::LoadModeTextUtf8));
    // With 32-bit sizes a terabyte cannot even be counted in memory; with 64-bit ones it only cannot be had.
    EXPECT_EQ(document.GetErrorText(), sizeof(std::size_t) < 8 ? kTooLarge : kNoMemory);
    EXPECT_EQ(document.GetRoot().name, u"Before");
}
