// With 32-bit sizes, a text body at the very edge of what a size can count fails the load with a message
// instead of wrapping around to a tiny buffer: the file's 64-bit size comes whole through the system's calls
// (on 32-bit Windows, through the high and low halves of the Win32 ones). The files are mostly holes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "tests/support/temp_files.h"
#include "xmldoc/document.h"

namespace {

constexpr char16_t kTooLarge[] = u"XML文件太大，无法读取。";
constexpr char16_t kNoMemory[] = u"无法为XML文件分配内存。";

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
    if (!testing_support::ResizeFile(file, GetParam().fileSize)) {
        GTEST_SKIP() << "this file system cannot hold a file of 4 GiB";
    }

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
