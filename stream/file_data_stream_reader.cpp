// The buffered file reader: refills that re-read an unconsumed tail, the integer and string primitives, and
// the string storage taken from the reader's own pool.
#include "stream/file_data_stream_reader.h"

#include <cstring>

namespace {

uint64_t LittleEndian(const unsigned char* bytes, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

// The largest single request: a string's data, whose length is a 16-bit count.
constexpr uint32_t kLargestRequest = 0xFFFF;

// A package smaller than the full buffer is read whole by one refill into a buffer of its own size, so a
// probe of a small package takes no 128 KiB block. The buffer never holds less than the largest request, so
// every request the file can satisfy still fits, should the file grow while it is read. When the size
// cannot be had, the full buffer.
uint32_t BufferSizeFor(platform::FileHandle handle) {
    uint64_t size = 0;
    if (handle == nullptr || !platform::QueryFileSize(handle, &size) || size >= CFileDataStreamReader::kBufferSize) {
        return CFileDataStreamReader::kBufferSize;
    }
    return size < kLargestRequest ? kLargestRequest : static_cast<uint32_t>(size);
}

}  // namespace

// The buffer comes before the handle is taken: if it cannot be had, the holder never owned the handle and
// so cannot close it on the way out.
CFileDataStreamReader::CFileDataStreamReader(platform::FileHandle handle)
    : borrowed_(handle), bufferSize_(BufferSizeFor(handle)), buffer_(new unsigned char[bufferSize_]) {
    Attach(handle);
}

CFileDataStreamReader::~CFileDataStreamReader() {
    Detach();
    ReleaseCurrentString();
}

int32_t CFileDataStreamReader::ReadInt32() {
    unsigned char bytes[4] = {};
    ReadBytes(bytes, sizeof bytes);
    return static_cast<int32_t>(static_cast<uint32_t>(LittleEndian(bytes, 4)));
}

int64_t CFileDataStreamReader::ReadInt64() {
    unsigned char bytes[8] = {};
    ReadBytes(bytes, sizeof bytes);
    return static_cast<int64_t>(LittleEndian(bytes, 8));
}

// Header bytes 0-1 carry nothing the reader needs; bytes 2-3 are the length. When the file ends inside the
// data the string reads as absent, and no block is taken for it: four bytes announcing 65535 would otherwise
// make the pool build a chunk of a megabyte for nothing. The current string's block is then kept, as it is
// for an empty string, and goes with the next block taken or with the reader.
//
// A block that can hold the next string is kept instead of being given back and taken again, and an empty
// string (which needs no block) keeps it too. It is the only block the reader ever holds, so a request of
// the same slot size would get this very slot back (the pool's hint points at it), and any block holds the
// string's bytes just the same. That skips the pool's lock and slot search for nearly every string of a
// package. What a block holds is known without asking the pool: every slot is at least its request raised
// to the pool's granularity, as slot sizes are made that way and a request is only served from slots at
// least as large as it.
const void* CFileDataStreamReader::ReadString() {
    stringLength_ = 0;
    const uint32_t length = ReadStringHeader();
    if (length == 0 || !HasBytes(length)) return nullptr;
    if (length > currentCapacity_) {
        ReleaseCurrentString();
        currentString_ = pool_.Alloc(length);
        if (currentString_ == nullptr) return nullptr;
        currentCapacity_ = (length + kPoolGranularity - 1) / kPoolGranularity * kPoolGranularity;
    }
    ReadBytes(currentString_, length);  // cannot come up short: the bytes are in the buffer
    stringLength_ = length;
    return currentString_;
}

void CFileDataStreamReader::SkipString() {
    const uint32_t length = ReadStringHeader();
    if (length != 0) TakeBytes(length);
}

uint32_t CFileDataStreamReader::ReadStringHeader() {
    unsigned char header[4] = {};
    ReadBytes(header, sizeof header);
    return static_cast<uint32_t>(LittleEndian(header + 2, 2));
}

void CFileDataStreamReader::ReleaseCurrentString() {
    pool_.Free(currentString_);
    currentString_ = nullptr;
    currentCapacity_ = 0;
}

uint32_t CFileDataStreamReader::GetStringLength() const { return stringLength_; }

bool CFileDataStreamReader::HasEnded() const { return ended_; }

bool CFileDataStreamReader::HasBytes(uint32_t count) {
    if (validCount_ - readPosition_ < count) Refill();
    if (validCount_ - readPosition_ < count) {
        if (!ended_) endPosition_ = GetPosition();
        ended_ = true;
        return false;
    }
    return true;
}

const unsigned char* CFileDataStreamReader::TakeBytes(uint32_t count) {
    if (!HasBytes(count)) return nullptr;
    const unsigned char* taken = buffer_.get() + readPosition_;
    readPosition_ += count;
    return taken;
}

bool CFileDataStreamReader::ReadBytes(void* destination, uint32_t count) {
    const unsigned char* taken = TakeBytes(count);
    if (taken == nullptr) return false;
    if (count > 0) std::memcpy(destination, taken, count);
    return true;
}

// The buffer is never shifted: the unconsumed tail is read again from the file at its start. When the
// position query or the seek fails, the read goes on from wherever the file stands.
void CFileDataStreamReader::Refill() {
    const uint32_t remaining = validCount_ - readPosition_;
    consumedBeforeBuffer_ += readPosition_;
    validCount_ = 0;
    readPosition_ = 0;
    if (borrowed_ == nullptr) return;
    if (remaining != 0) {
        int64_t position = 0;
        if (platform::SeekFile(borrowed_, 0, platform::SeekOrigin::Current, &position)) {
            platform::SeekFile(borrowed_, position - remaining, platform::SeekOrigin::Begin, nullptr);
        }
    }
    uint32_t delivered = 0;
    platform::ReadFile(borrowed_, buffer_.get(), bufferSize_, &delivered);
    validCount_ = delivered <= bufferSize_ ? delivered : bufferSize_;
}
