// Reads little-endian integers and counted strings from an open package file through a buffer of 131072 bytes,
// or of the file's size when that is smaller (but never less than the largest string).
// The handle is borrowed: the reader never closes it, and the caller closes it after the reader is gone.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/file.h"
#include "platform/file_handle_holder.h"
#include "stream/alloc_memory_pool.h"
#include "stream/data_stream_reader.h"

class CFileDataStreamReader : public IDataStreamReader, public CFileHandleHolder {
public:
    static constexpr uint32_t kBufferSize = 0x20000;

    // Reading starts at the handle's current position; a null handle reads nothing. Asks the file's size, to
    // size the buffer. Throws std::bad_alloc when the buffer cannot be had, leaving the handle open and the
    // caller's.
    explicit CFileDataStreamReader(platform::FileHandle handle);
    ~CFileDataStreamReader() override;

    int32_t ReadInt32() override;
    int64_t ReadInt64() override;
    const void* ReadString() override;
    uint32_t GetStringLength() const override;
    bool HasEnded() const override;

    // Passes over the next counted string exactly as ReadString would take it, without copying its bytes
    // anywhere; the string ReadString returned last stays as it was.
    void SkipString();

    // Bytes handed out so far, counted from where the reader started: the offset of the next record when
    // the reader started at offset 0.
    uint64_t GetPosition() const { return consumedBeforeBuffer_ + readPosition_; }
    // Where the first read that came up short began (that read took nothing); meaningful once HasEnded().
    uint64_t GetEndPosition() const { return endPosition_; }

private:
    // True when the next `count` bytes are in the buffer, refilling it when they are not yet; false (and the
    // reader ended) when the file does not hold them. Nothing is consumed either way.
    bool HasBytes(uint32_t count);
    // All or nothing: the next `count` bytes in the buffer, consumed; otherwise null, with nothing consumed.
    const unsigned char* TakeBytes(uint32_t count);
    // All or nothing: true when `count` bytes were copied; otherwise nothing is consumed.
    bool ReadBytes(void* destination, uint32_t count);
    // Reads a string's header: the byte length of its data.
    uint32_t ReadStringHeader();
    void Refill();
    // Gives the current string's block back to the pool; none is current afterwards.
    void ReleaseCurrentString();

    // The pool raises every slot size to a multiple of this, so a block holds at least its request so raised.
    static constexpr uint32_t kPoolGranularity = 32;

    platform::FileHandle borrowed_;
    uint32_t bufferSize_;  // what every refill asks for: kBufferSize, or less for a smaller file
    CAllocMemoryPool pool_;
    void* currentString_ = nullptr;
    uint32_t currentCapacity_ = 0;  // bytes the current block is known to hold; 0 when there is none
    std::unique_ptr<unsigned char[]> buffer_;
    uint32_t readPosition_ = 0;
    uint32_t validCount_ = 0;
    uint32_t stringLength_ = 0;
    bool ended_ = false;
    uint64_t consumedBeforeBuffer_ = 0;  // bytes handed out from the buffers before the current one
    uint64_t endPosition_ = 0;
};
