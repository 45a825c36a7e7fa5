// Where the byte-text decoders put their UTF-16: counts every unit, and stores them while there is room,
// so one decoding pass serves both the counting call and the converting call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/text/utf16.h"
namespace platform {
namespace posix {

class Utf16Sink {
public:
    // With a null destination it only counts.
    Utf16Sink(char16_t* destination, std::size_t capacity) : destination_(destination), capacity_(capacity) {}

    void Put(char16_t unit) {
        if (destination_ != nullptr && count_ < capacity_) destination_[count_] = unit;
        ++count_;
    }

    // A code point above U+FFFF becomes a surrogate pair.
    void PutCodePoint(char32_t codePoint) {
        if (codePoint < 0x10000) {
            Put(static_cast<char16_t>(codePoint));
            return;
        }
        Put(HighSurrogateOf(codePoint));
        Put(LowSurrogateOf(codePoint));
    }

    void PutReplacement() { Put(static_cast<char16_t>(kReplacementCharacter)); }

    // Bytes below 0x80, each one unit of the same value.
    void PutAscii(const unsigned char* bytes, std::size_t length) {
        if (destination_ != nullptr && count_ < capacity_) {
            const std::size_t room = capacity_ - static_cast<std::size_t>(count_);
            const std::size_t stored = length < room ? length : room;
            char16_t* out = destination_ + count_;
            for (std::size_t i = 0; i < stored; ++i) out[i] = bytes[i];
        }
        count_ += length;
    }

    // For decoders that write runs of units themselves instead of one Put each: they ask how many units
    // may still be stored from Cursor() on, write at most that many there, and report them with Advance.
    // Once the destination is full nothing more can be stored, so the sink turns into a counter: whatever
    // follows is counted at counting speed.
    bool Storing() {
        if (destination_ != nullptr && count_ >= capacity_) destination_ = nullptr;
        return destination_ != nullptr;
    }
    // Only while Storing().
    std::size_t Room() const { return capacity_ - static_cast<std::size_t>(count_); }
    char16_t* Cursor() const { return destination_ + static_cast<std::size_t>(count_); }
    // `units` more were written at Cursor() (or, when only counting, produced).
    void Advance(std::size_t units) { count_ += units; }

    // Units produced so far, stored or not; 64-bit so that no input can wrap it.
    uint64_t Count() const { return count_; }

private:
    char16_t* destination_;
    std::size_t capacity_;
    uint64_t count_ = 0;
};

}  // namespace posix
}  // namespace platform
