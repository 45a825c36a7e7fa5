// Opening, reading, seeking and sizing real files through the platform layer, the same on every backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/file.h"
#include "platform/file_handle_holder.h"
#include "platform/path_status.h"
#include "platform/syserror.h"
#include "tests/support/temp_files.h"

namespace {

using platform::OpenAccess;
using platform::SeekOrigin;
using testing_support::TempDir;
using testing_support::WidePath;

// `delivered` starts at 12345 so a ReadFile that never set it would make the resize fail loudly;
// short reads yield a shorter string.
std::string ReadBytes(platform::FileHandle file, uint32_t size) {
    std::string bytes(size, '\0');
    uint32_t delivered = 12345;
    EXPECT_TRUE(platform::ReadFile(file, &bytes[0], size, &delivered));
    bytes.resize(delivered);
    return bytes;
}

// Every test here runs once per share mode, each with its own fresh temporary folder.
class OpenAccessTest : public ::testing::TestWithParam<OpenAccess> {
protected:
    TempDir dir_;
};

INSTANTIATE_TEST_SUITE_P(BothModes, OpenAccessTest,
                         ::testing::Values(OpenAccess::ReadShareRead, OpenAccess::ReadShareReadWrite));

TEST_P(OpenAccessTest, ReadsSeeksAndSizesAFile) {
    const auto path = dir_.Write("data.bin", std::string("0123456789abcdef"));
    FileHandleHolder file(platform::OpenFileForReading(WidePath(path), GetParam()));
    ASSERT_NE(file.Get(), nullptr);

    uint64_t size = 0;
    ASSERT_TRUE(platform::QueryFileSize(file.Get(), &size));
    EXPECT_EQ(size, 16u);

    EXPECT_EQ(ReadBytes(file.Get(), 4), "0123");
    int64_t position = -1;
    // Four bytes read leave the position at 4; two more from Current give 6, so the next three
    // bytes are "678".
    ASSERT_TRUE(platform::SeekFile(file.Get(), 2, SeekOrigin::Current, &position));
    EXPECT_EQ(position, 6);
    EXPECT_EQ(ReadBytes(file.Get(), 3), "678");

    // At offset 14 of the 16-byte file only "ef" remains for the next read.
    ASSERT_TRUE(platform::SeekFile(file.Get(), 14, SeekOrigin::Begin, &position));
    EXPECT_EQ(position, 14);
    // A read past the end delivers what is there, and at the end it delivers nothing without failing.
    EXPECT_EQ(ReadBytes(file.Get(), 8), "ef");
    EXPECT_EQ(ReadBytes(file.Get(), 8), "");
}

// A directory is a path that exists but is not a readable file: the open returns null.
TEST_P(OpenAccessTest, ADirectoryCannotBeOpened) {
    EXPECT_EQ(platform::OpenFileForReading(WidePath(dir_.Path()), GetParam()), nullptr);
}

TEST_P(OpenAccessTest, AMissingFileFailsWithAMessage) {
    EXPECT_EQ(platform::OpenFileForReading(WidePath(dir_.Path() / "missing.xml"), GetParam()), nullptr);
    // Read right after the failed open, before any other call can replace the thread's last error.
    const uint32_t code = platform::LastErrorCode();
    EXPECT_NE(code, 0u);
    EXPECT_FALSE(platform::SystemMessageText(code).empty());
}

TEST(FileTest, ReadsALargeFileInOneCall) {
    TempDir dir;
    std::string content(300000, '\0');
    // Each byte is i * 7 + i / 251 cut to a char, so the pattern shifts every 251 bytes and a
    // chunk delivered at the wrong offset would not compare equal.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 251);
    const auto path = dir.Write("large.bin", content);
    FileHandleHolder file(platform::OpenFileForReading(WidePath(path), OpenAccess::ReadShareReadWrite));
    ASSERT_NE(file.Get(), nullptr);
    // Asks for 10 bytes more than the file holds: one call must deliver all 300000 and stop at the
    // end.
    EXPECT_EQ(ReadBytes(file.Get(), static_cast<uint32_t>(content.size()) + 10), content);
}

TEST(FileTest, SeeksTakeTheFullSixtyFourBitDistance) {
    TempDir dir;
    const auto path = dir.Write("small.bin", std::string("xyz"));
    FileHandleHolder file(platform::OpenFileForReading(WidePath(path), OpenAccess::ReadShareRead));
    ASSERT_NE(file.Get(), nullptr);

    // The position may lie past the end; with nothing written the file does not grow.
    const int64_t fiveGiB = int64_t{5} << 30;
    int64_t position = -1;
    // Five GiB plus 7 needs the high half of the 64-bit distance; losing it would leave the
    // position at 1 GiB + 7.
    ASSERT_TRUE(platform::SeekFile(file.Get(), fiveGiB + 7, SeekOrigin::Begin, &position));
    EXPECT_EQ(position, fiveGiB + 7);
    // Moving back by 2^32 from 5 GiB + 7 lands at 1 GiB + 7, which checks negative distances that
    // reach into the high half.
    ASSERT_TRUE(platform::SeekFile(file.Get(), -(int64_t{1} << 32), SeekOrigin::Current, &position));
    EXPECT_EQ(position, (int64_t{1} << 30) + 7);
    // A low part of all ones is a genuine position, not a failure.
    ASSERT_TRUE(platform::SeekFile(file.Get(), int64_t{0xFFFFFFFF}, SeekOrigin::Begin, &position));
    EXPECT_EQ(position, int64_t{0xFFFFFFFF});

    // A null position pointer is accepted when the caller does not need the new offset.
    ASSERT_TRUE(platform::SeekFile(file.Get(), 1, SeekOrigin::Begin, nullptr));
    // From offset 1 of "xyz", asking for five bytes delivers the two that are left.
    EXPECT_EQ(ReadBytes(file.Get(), 5), "yz");
}

TEST(FileTest, ASeekBeforeTheStartFails) {
    TempDir dir;
    const auto path = dir.Write("small.bin", std::string("xyz"));
    FileHandleHolder file(platform::OpenFileForReading(WidePath(path), OpenAccess::ReadShareRead));
    ASSERT_NE(file.Get(), nullptr);
    int64_t position = 42;
    // Offset -1 from Begin lies before the start; the seek fails and the out value keeps its 42.
    EXPECT_FALSE(platform::SeekFile(file.Get(), -1, SeekOrigin::Begin, &position));
    EXPECT_EQ(position, 42);
}

TEST(FileTest, AnEmptyFileHasSizeZero) {
    TempDir dir;
    const auto path = dir.Write("empty.bin", std::string());
    FileHandleHolder file(platform::OpenFileForReading(WidePath(path), OpenAccess::ReadShareRead));
    ASSERT_NE(file.Get(), nullptr);
    // Preset to 99 so that the test proves QueryFileSize wrote the zero.
    uint64_t size = 99;
    ASSERT_TRUE(platform::QueryFileSize(file.Get(), &size));
    EXPECT_EQ(size, 0u);
}

TEST(FileTest, ReadingWithoutAFileFailsAndDeliversNothing) {
    char buffer[4];
    uint32_t delivered = 99;
    // Without a handle the read fails and still sets `delivered` to 0.
    EXPECT_FALSE(platform::ReadFile(nullptr, buffer, sizeof buffer, &delivered));
    EXPECT_EQ(delivered, 0u);
}

// ExaminePath agrees with PathExists, and tells a missing entry (in a folder that is there or not) apart.
TEST(FileTest, PathExistsForFilesAndDirectoriesOnly) {
    TempDir dir;
    const auto file = dir.Write("present.xml", std::string("<a/>"));
    const struct {
        std::u16string path;
        bool exists;
    } cases[] = {
        {WidePath(file), true},
        {WidePath(dir.Path()), true},
        {WidePath(dir.Path() / "absent.xml"), false},
        {WidePath(dir.Path() / "absent" / "absent.xml"), false},
        {u"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::PathExists(c.path), c.exists) << std::string(c.path.begin(), c.path.end());
        uint32_t error = 99;
        EXPECT_EQ(platform::ExaminePath(c.path, &error),
                  c.exists ? platform::PathPresence::Present : platform::PathPresence::Absent)
            << std::string(c.path.begin(), c.path.end());
        // Absence is a plain answer: the error code is 0 even for the missing entries.
        EXPECT_EQ(error, 0u);
    }
}

}  // namespace
