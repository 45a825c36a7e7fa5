// The buffered file reader over real files: integers, counted strings, refills across the buffer end, short
// files, string storage reuse, and the borrowed handle.
#include "stream/file_data_stream_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/allocation_faults.h"
#include "platform/file.h"
#include "platform/file_call_table.h"
#include "tests/support/temp_files.h"

namespace {

using testing_support::TempDir;

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes.push_back(static_cast<char>(value));
    return bytes;
}

std::string Int32Bytes(uint32_t value) {
    return Bytes({static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                  static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 24)});
}

std::string StringRecord(const std::string& data) {
    return Bytes({0, 0, static_cast<int>(data.size() & 0xFF), static_cast<int>(data.size() >> 8)}) + data;
}

std::string AsText(const void* block, uint32_t length) {
    return std::string(static_cast<const char*>(block), length);
}

int64_t FilePosition(platform::FileHandle file) {
    int64_t position = -1;
    EXPECT_TRUE(platform::SeekFile(file, 0, platform::SeekOrigin::Current, &position));
    return position;
}

// A temp file opened for reading, closed by the test, never by the reader.
class FileReaderTest : public ::testing::Test {
protected:
    platform::FileHandle Open(const std::string& bytes) {
        path_ = dir_.Write("package.bin", bytes);
        file_ = platform::OpenFileForReading(testing_support::WidePath(path_),
                                             platform::OpenAccess::ReadShareReadWrite);
        EXPECT_NE(file_, nullptr);
        return file_;
    }

    void AppendToFile(const std::string& bytes) {
        std::ofstream out(path_, std::ios::binary | std::ios::app);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
    }

    void TearDown() override { platform::CloseFile(file_); }

    TempDir dir_;
    std::filesystem::path path_;
    platform::FileHandle file_ = nullptr;
};

TEST_F(FileReaderTest, ReadingStartsAtTheHandlesPosition) {
    platform::FileHandle file = Open(std::string(100, '\xEE') + Int32Bytes(42));
    ASSERT_TRUE(platform::SeekFile(file, 100, platform::SeekOrigin::Begin, nullptr));
    CFileDataStreamReader reader(file);
    EXPECT_EQ(reader.ReadInt32(), 42);
}

struct Int32Case {
    std::string bytes;
    int32_t value;
};

void PrintTo(const Int32Case& c, std::ostream* out) { *out << c.value; }

class ReadInt32Test : public FileReaderTest, public ::testing::WithParamInterface<Int32Case> {};

TEST_P(ReadInt32Test, DecodesLittleEndianTwosComplement) {
    CFileDataStreamReader reader(Open(GetParam().bytes));
    EXPECT_EQ(reader.ReadInt32(), GetParam().value);
    EXPECT_FALSE(reader.HasEnded());
}

INSTANTIATE_TEST_SUITE_P(Values, ReadInt32Test,
                         ::testing::Values(Int32Case{Bytes({0x01, 0, 0, 0}), 1},
                                           Int32Case{Bytes({0xFF, 0xFF, 0xFF, 0xFF}), -1},
                                           Int32Case{Bytes({0x78, 0x56, 0x34, 0x12}), 0x12345678},
                                           Int32Case{Bytes({0, 0, 0, 0x80}), INT32_MIN}));

struct Int64Case {
    std::string bytes;
    int64_t value;
};

void PrintTo(const Int64Case& c, std::ostream* out) { *out << c.value; }

class ReadInt64Test : public FileReaderTest, public ::testing::WithParamInterface<Int64Case> {};

TEST_P(ReadInt64Test, DecodesLittleEndian) {
    CFileDataStreamReader reader(Open(GetParam().bytes));
    EXPECT_EQ(reader.ReadInt64(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReadInt64Test,
    ::testing::Values(Int64Case{Bytes({1, 0, 0, 0, 0, 0, 0, 0}), 1},
                      Int64Case{std::string(8, '\xFF'), -1},
                      Int64Case{Bytes({8, 7, 6, 5, 4, 3, 2, 1}), 0x0102030405060708},
                      Int64Case{Bytes({0, 0, 0, 0, 0, 0, 0, 0x80}), INT64_MIN}));

// The sizes the reads asked the file for, while one of these lives.
class RequestedReads {
public:
    RequestedReads() {
        sizes_.clear();
        platform::FileCalls().read = &Record;
    }
    ~RequestedReads() { platform::FileCalls() = platform::SystemFileCalls(); }
    RequestedReads(const RequestedReads&) = delete;
    RequestedReads& operator=(const RequestedReads&) = delete;

    const std::vector<uint32_t>& Sizes() const { return sizes_; }

private:
    static bool Record(platform::FileHandle file, void* buffer, uint32_t size, uint32_t* delivered) {
        sizes_.push_back(size);
        return platform::SystemFileCalls().read(file, buffer, size, delivered);
    }
    static inline std::vector<uint32_t> sizes_;
};

// A small package is read by one refill into a buffer of its size, but never one that could not hold the
// longest string; a large one through the full buffer.
TEST_F(FileReaderTest, TheBufferIsNoLargerThanTheFileNeeds) {
    struct SizeCase {
        std::size_t fileBytes;
        uint32_t asked;
    };
    for (const SizeCase& row : {SizeCase{300, 0xFFFF}, SizeCase{0xFFFF, 0xFFFF}, SizeCase{100000, 100000},
                                SizeCase{CFileDataStreamReader::kBufferSize, CFileDataStreamReader::kBufferSize},
                                SizeCase{200000, CFileDataStreamReader::kBufferSize}}) {
        platform::FileHandle handle = Open(std::string(row.fileBytes, '\x01'));
        const RequestedReads reads;
        {
            CFileDataStreamReader reader(handle);
            EXPECT_EQ(reader.ReadInt32(), 0x01010101);
        }
        EXPECT_EQ(reads.Sizes(), std::vector<uint32_t>{row.asked}) << row.fileBytes;
        platform::CloseFile(handle);
        file_ = nullptr;
    }
}

// A 2-byte string record first leaves 2 bytes at the end of the first buffer, so one value straddles it.
TEST_F(FileReaderTest, ValueAcrossTheBufferEndIsDeliveredWhole) {
    constexpr uint32_t kValues = 70000;  // more than two buffers, so the second refill reads a full one
    std::string file = StringRecord("AB");
    for (uint32_t i = 0; i < kValues; ++i) file += Int32Bytes(i);
    platform::FileHandle handle = Open(file);
    CFileDataStreamReader reader(handle);

    ASSERT_NE(reader.ReadString(), nullptr);
    const uint32_t beforeEdge = (CFileDataStreamReader::kBufferSize - 6) / 4;
    for (uint32_t i = 0; i < beforeEdge; ++i) ASSERT_EQ(reader.ReadInt32(), static_cast<int32_t>(i));
    EXPECT_EQ(FilePosition(handle), CFileDataStreamReader::kBufferSize);

    EXPECT_EQ(reader.ReadInt32(), static_cast<int32_t>(beforeEdge));
    // The refill went back over the 2 unconsumed bytes before reading a full buffer.
    EXPECT_EQ(FilePosition(handle), (CFileDataStreamReader::kBufferSize - 2) + CFileDataStreamReader::kBufferSize);

    // The position counts the bytes handed out, whatever the refills read again.
    EXPECT_EQ(reader.GetPosition(), 6u + 4u * (beforeEdge + 1));

    for (uint32_t i = beforeEdge + 1; i < kValues; ++i) ASSERT_EQ(reader.ReadInt32(), static_cast<int32_t>(i));
    EXPECT_FALSE(reader.HasEnded());
    EXPECT_EQ(reader.GetPosition(), file.size());
    EXPECT_EQ(reader.ReadInt32(), 0);
    EXPECT_TRUE(reader.HasEnded());
    EXPECT_EQ(reader.GetEndPosition(), file.size());
}

TEST_F(FileReaderTest, ShortTailIsNeverConsumed) {
    CFileDataStreamReader reader(Open(Bytes({0x01, 0x02, 0x03})));
    EXPECT_EQ(reader.ReadInt32(), 0);
    EXPECT_TRUE(reader.HasEnded());
    EXPECT_EQ(reader.ReadString(), nullptr);
    EXPECT_EQ(reader.GetStringLength(), 0u);

    // The three bytes are still there: once the file grows by one, they come back as a whole value.
    AppendToFile(Bytes({0x04}));
    EXPECT_EQ(reader.ReadInt32(), 0x04030201);
    EXPECT_TRUE(reader.HasEnded());
}

TEST_F(FileReaderTest, SmallerReadTakesWhatALargerOneLeft) {
    CFileDataStreamReader reader(Open(Int32Bytes(7) + Bytes({1, 2, 3})));
    EXPECT_EQ(reader.ReadInt64(), 0);
    EXPECT_EQ(reader.ReadInt32(), 7);
    EXPECT_EQ(reader.ReadInt32(), 0);
    // The end is where the first short read began, not where a later one gave up.
    EXPECT_EQ(reader.GetEndPosition(), 0u);
    EXPECT_EQ(reader.GetPosition(), 4u);
}

TEST_F(FileReaderTest, EveryReadAfterTheLastByteGivesNothing) {
    CFileDataStreamReader reader(Open(Int32Bytes(5)));
    EXPECT_EQ(reader.ReadInt32(), 5);
    EXPECT_FALSE(reader.HasEnded());
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(reader.ReadInt32(), 0);
        EXPECT_EQ(reader.ReadInt64(), 0);
        EXPECT_EQ(reader.ReadString(), nullptr);
        EXPECT_EQ(reader.GetStringLength(), 0u);
    }
    EXPECT_TRUE(reader.HasEnded());
}

struct HeaderCase {
    int first;
    int second;
    uint32_t length;
};

void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << "header " << c.first << " " << c.second << ", length " << c.length;
}

class StringHeaderTest : public FileReaderTest, public ::testing::WithParamInterface<HeaderCase> {};

// Header bytes 0-1 are ignored; bytes 2-3 are the length.
TEST_P(StringHeaderTest, AnnouncesTheLengthInItsUpperHalf) {
    const uint32_t length = GetParam().length;
    std::string data(length, '\0');
    for (uint32_t i = 0; i < length; ++i) data[i] = static_cast<char>(i * 7 + 1);
    const std::string header = Bytes({GetParam().first, GetParam().second, static_cast<int>(length & 0xFF),
                                      static_cast<int>(length >> 8)});
    CFileDataStreamReader reader(Open(header + data + Int32Bytes(99)));

    const void* text = reader.ReadString();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(reader.GetStringLength(), length);
    EXPECT_EQ(AsText(text, length), data);
    EXPECT_EQ(reader.ReadInt32(), 99);
}

INSTANTIATE_TEST_SUITE_P(Headers, StringHeaderTest,
                         ::testing::Values(HeaderCase{0xFF, 0xFF, 10}, HeaderCase{0x00, 0x00, 10},
                                           HeaderCase{0x34, 0x12, 1}, HeaderCase{0x00, 0x00, 65535}));

TEST_F(FileReaderTest, NextStringLandsInThePreviousStringsBlock) {
    CFileDataStreamReader reader(Open(StringRecord("first-text") + StringRecord("second text, longer")));
    const void* first = reader.ReadString();
    ASSERT_NE(first, nullptr);
    const void* second = reader.ReadString();
    EXPECT_EQ(second, first);
    EXPECT_EQ(AsText(second, reader.GetStringLength()), "second text, longer");
}

// An empty string needs no block: it reads as null, and the string after it lands in the same block as
// the one before it, where the pool would have put it had that block been given back in between.
TEST_F(FileReaderTest, EmptyStringIsNullAndTheNextStringLandsInThePreviousBlock) {
    CFileDataStreamReader reader(Open(StringRecord("0123456789") + Bytes({0xFF, 0xFF, 0, 0}) +
                                      StringRecord("abcdefghij")));
    const void* first = reader.ReadString();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reader.ReadString(), nullptr);
    EXPECT_EQ(reader.GetStringLength(), 0u);
    EXPECT_FALSE(reader.HasEnded());
    const void* third = reader.ReadString();
    EXPECT_EQ(third, first);
    EXPECT_EQ(AsText(third, reader.GetStringLength()), "abcdefghij");
}

// The pool's slots are requests raised to multiples of 32: a 33-byte string's block holds 64 bytes, so the
// strings of 5 and 64 bytes after it land in it, and one of 65 bytes in another.
TEST_F(FileReaderTest, StringsLandInTheCurrentBlockWhileItCanHoldThem) {
    const std::string first(33, 'a');
    const std::string shorter(5, 'b');
    const std::string fits(64, 'c');
    const std::string larger(65, 'd');
    CFileDataStreamReader reader(Open(StringRecord(first) + StringRecord(shorter) + StringRecord(fits) +
                                      StringRecord(larger) + StringRecord(first)));
    const void* block = reader.ReadString();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(AsText(block, reader.GetStringLength()), first);
    for (const std::string* text : {&shorter, &fits}) {
        const void* next = reader.ReadString();
        EXPECT_EQ(next, block);
        EXPECT_EQ(AsText(next, reader.GetStringLength()), *text);
    }
    const void* other = reader.ReadString();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, block);
    EXPECT_EQ(AsText(other, reader.GetStringLength()), larger);
    const void* last = reader.ReadString();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(AsText(last, reader.GetStringLength()), first);
    EXPECT_FALSE(reader.HasEnded());
}

// The data that is there stays unconsumed, like every short read.
TEST_F(FileReaderTest, StringCutOffByTheEndOfTheFileReadsAsEmpty) {
    CFileDataStreamReader reader(Open(StringRecord("good") + Bytes({0, 0, 10, 0}) + Int32Bytes(0x64636261)));
    ASSERT_NE(reader.ReadString(), nullptr);
    EXPECT_EQ(reader.ReadString(), nullptr);
    EXPECT_EQ(reader.GetStringLength(), 0u);
    EXPECT_TRUE(reader.HasEnded());
    EXPECT_EQ(reader.ReadInt32(), 0x64636261);
}

// A few bytes announcing a long string make the reader take no memory for it: the first allocation from
// here on would fail, and none is made.
TEST_F(FileReaderTest, AStringTheFileDoesNotHoldTakesNoBlock) {
    CFileDataStreamReader reader(Open(StringRecord("good") + Bytes({0, 0, 0xFF, 0xFF}) + "short"));
    ASSERT_NE(reader.ReadString(), nullptr);
    platform::SetAllocationFailureCountdown(1);
    EXPECT_EQ(reader.ReadString(), nullptr);
    platform::AllocationPoint point{};
    const bool allocated = platform::InjectedAllocationFailure(&point);
    platform::SetAllocationFailureCountdown(0);
    EXPECT_FALSE(allocated);
    EXPECT_EQ(reader.GetStringLength(), 0u);
    EXPECT_TRUE(reader.HasEnded());
}

TEST_F(FileReaderTest, DestructionLeavesTheHandleOpenAtTheEndOfTheLastRefill) {
    std::string bytes;
    for (int i = 0; i < 200; ++i) bytes.push_back(static_cast<char>(i));
    platform::FileHandle handle = Open(bytes);
    {
        CFileDataStreamReader reader(handle);
        EXPECT_EQ(reader.ReadInt32(), 0x03020100);
    }
    EXPECT_EQ(FilePosition(handle), 200);

    ASSERT_TRUE(platform::SeekFile(handle, 10, platform::SeekOrigin::Begin, nullptr));
    unsigned char again[2] = {};
    uint32_t delivered = 0;
    ASSERT_TRUE(platform::ReadFile(handle, again, sizeof again, &delivered));
    EXPECT_EQ(delivered, 2u);
    EXPECT_EQ(again[0], 10);
    EXPECT_EQ(again[1], 11);
}

TEST(FileReaderNullHandle, ReadsNothing) {
    CFileDataStreamReader reader(nullptr);
    EXPECT_EQ(reader.ReadInt32(), 0);
    EXPECT_EQ(reader.ReadInt64(), 0);
    EXPECT_EQ(reader.ReadString(), nullptr);
    EXPECT_EQ(reader.GetStringLength(), 0u);
    EXPECT_TRUE(reader.HasEnded());
}

}  // namespace
