// The pool's two chunk lists: a growable array of chunk pointers that does not own what it points to.
#pragma once

#include <cstddef>
#include <cstdint>

struct MemoryChunk;

class ChunkPointerArray {
public:
    static constexpr std::size_t kNotFound = SIZE_MAX;

    ChunkPointerArray() = default;
    ~ChunkPointerArray();
    ChunkPointerArray(const ChunkPointerArray&) = delete;
    ChunkPointerArray& operator=(const ChunkPointerArray&) = delete;

    std::size_t Count() const { return count_; }

    // HResultError(kInvalidArg) for an index outside the array.
    MemoryChunk* At(std::size_t index) const;

    // HResultError(kOutOfMemory) when the array cannot grow; the array is then unchanged.
    void Append(MemoryChunk* chunk);

    // Makes room for `capacity` entries, so that appends up to that count cannot fail.
    void Reserve(std::size_t capacity);

    // The entries behind `index` move down one place. HResultError(kInvalidArg) for a bad index.
    void RemoveAt(std::size_t index);

    // The first index holding `chunk`, scanning from 0; kNotFound when it is not there.
    std::size_t IndexOf(const MemoryChunk* chunk) const;

private:
    MemoryChunk** items_ = nullptr;
    std::size_t count_ = 0;
    std::size_t capacity_ = 0;
};
