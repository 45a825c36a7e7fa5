// A text package larger than 4 GiB: the content buffer is sized from the full 64-bit size, so a body that
// cannot be held fails the load with a message instead of being read through its low 32 bits; with 32-bit
// sizes, bodies at the very edge of what a size can count fail the same way instead of wrapping around.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <ostream>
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
    std::error_code sparse;
    std::filesystem::resize_file(file, (uint64_t{1} << 40) + 5, sparse);
    if (sparse) GTEST_SKIP() << "this file system cannot hold a sparse file of 1 TiB";

    KelXmlDoc::CDocument document;
    document.GetRoot().SetName(u"Before");
    EXPECT_FALSE(document.Load(testing_support::WidePath(file).c_str(), KelXmlDoc::LoadModeTextUtf8));
    // With 32-bit sizes a terabyte cannot even be counted in memory; with 64-bit ones it only cannot be had.
    EXPECT_EQ(document.GetErrorText(), sizeof(std::size_t) < 8 ? kTooLarge : kNoMemory);
    EXPECT_EQ(document.GetRoot().name, u"Before");
}

namespace {

struct BodySizeCase {
    uint64_t fileSize;  // no byte-order mark, so the body is the whole file
    const char16_t* message;
};

void PrintTo(const BodySizeCase& row, std::ostream* out) { *out << row.fileSize << " bytes"; }

class BodyAtTheEndOfA32BitSize : public testing::TestWithParam<BodySizeCase> {};

// The buffer is the body and a 4-byte terminator: one byte more than a 32-bit size can hold must not wrap
// around to a tiny buffer, and one byte less is an honest request that the heap turns down.
TEST_P(BodyAtTheEndOfA32BitSize, IsRefusedWithTheRightMessage) {
    if (sizeof(std::size_t) != 4) GTEST_SKIP() << "sizes here are not 32-bit";
    testing_support::TempDir dir;
    const auto file = dir.Write("edge.xml", std::string("<a Version=\"1\"/>"));
    std::error_code sparse;
    std::filesystem::resize_file(file, GetParam().fileSize, sparse);
    if (sparse) GTEST_SKIP() << "this file system cannot hold a sparse file of 4 GiB";

    KelXmlDoc::CDocument document;
    EXPECT_FALSE(document.Load(testing_support::WidePath(file).c_str(), KelXmlDoc::LoadModeText));
    EXPECT_EQ(document.GetErrorText(), GetParam().message);
    EXPECT_EQ(document.GetRoot().name, u"Document");
}

INSTANTIATE_TEST_SUITE_P(Sizes, BodyAtTheEndOfA32BitSize,
                         testing::Values(BodySizeCase{(uint64_t{1} << 32) - 4, kTooLarge},
                                         BodySizeCase{(uint64_t{1} << 32) - 5, kNoMemory},
                                         BodySizeCase{(uint64_t{1} << 32) + 5, kTooLarge}));

}  // namespace
