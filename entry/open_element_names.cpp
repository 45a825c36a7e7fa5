// The open names' blocks and entries. An entry is the decoded name, its NUL, then a trailer read from its
// end: one unit (bit 15 clear) holding the length in bits 1-14 and the processing-instruction flag in bit 0,
// or, for a name of 16384 units or more, four units of 64-bit length followed by one unit with bit 15 set
// and the flag in bit 0.
#include "entry/open_element_names.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "xmlparser/xml_decode.h"

namespace {

constexpr std::size_t kBlockUnits = 32768;
constexpr std::size_t kShortestLongLength = 0x4000;
constexpr char16_t kLongTrailer = 0x8000;
constexpr std::size_t kLongTrailerUnits = 5;

std::size_t TrailerUnits(std::size_t length) { return length < kShortestLongLength ? 1 : kLongTrailerUnits; }

// Decodes a raw name into `out`, with its NUL, and returns its length. Nearly every name is plain: no quote
// mark at either end and no "&", so it is only copied.
std::size_t DecodeName(const char16_t* raw, std::size_t length, char16_t* out) {
    bool plain = length > 0 && raw[0] != u'"' && raw[length - 1] != u'"';
    for (std::size_t index = 0; plain && index < length; ++index) plain = raw[index] != u'&';
    if (!plain) return DecodeXmlSliceInto(raw, length, out);
    std::memcpy(out, raw, length * sizeof(char16_t));
    out[length] = 0;
    return length;
}

}  // namespace

struct OpenElementNames::Block {
    Block* previous;
    std::size_t capacity;  // units
    std::size_t used;
    char16_t* Units() { return reinterpret_cast<char16_t*>(this + 1); }

    static Block* Make(std::size_t capacity) {
        static_assert(sizeof(Block) % alignof(char16_t) == 0, "units follow the header");
        if (capacity > (SIZE_MAX - sizeof(Block)) / sizeof(char16_t)) throw std::bad_alloc();
        auto* block = static_cast<Block*>(::operator new(sizeof(Block) + capacity * sizeof(char16_t)));
        block->previous = nullptr;
        block->capacity = capacity;
        block->used = 0;
        return block;
    }
};

OpenElementNames::~OpenElementNames() {
    ::operator delete(spare_);
    while (current_ != nullptr) {
        Block* previous = current_->previous;
        ::operator delete(current_);
        current_ = previous;
    }
}

void OpenElementNames::Push(const char16_t* raw, std::size_t length, bool isPi) {
    // Decoding never lengthens a name, so the raw length bounds the entry.
    const std::size_t trailerUnits = TrailerUnits(length);
    if (length > SIZE_MAX - 1 - trailerUnits) throw std::bad_alloc();
    const std::size_t most = length + 1 + trailerUnits;
    if (current_ == nullptr || current_->capacity - current_->used < most) {
        Block* block = nullptr;
        if (spare_ != nullptr && spare_->capacity >= most) {
            block = spare_;
            spare_ = nullptr;
            block->used = 0;
        } else {
            block = Block::Make(most > kBlockUnits ? most : kBlockUnits);
        }
        block->previous = current_;
        current_ = block;
    }
    char16_t* entry = current_->Units() + current_->used;
    const std::size_t decoded = DecodeName(raw, length, entry);
    char16_t* trailer = entry + decoded + 1;
    const char16_t flag = isPi ? 1 : 0;
    if (TrailerUnits(decoded) == 1) {
        trailer[0] = static_cast<char16_t>(decoded << 1 | flag);
    } else {
        const auto wide = static_cast<uint64_t>(decoded);
        for (int part = 0; part < 4; ++part) trailer[part] = static_cast<char16_t>(wide >> (16 * part));
        trailer[4] = static_cast<char16_t>(kLongTrailer | flag);
    }
    current_->used += decoded + 1 + TrailerUnits(decoded);
    ++depth_;
    innermost_ = entry;
    innermostIsPi_ = isPi;
}

void OpenElementNames::Pop() {
    // The innermost entry begins at its name.
    current_->used = static_cast<std::size_t>(innermost_ - current_->Units());
    --depth_;
    if (current_->used == 0 && current_->previous != nullptr) {
        Block* left = current_;
        current_ = left->previous;
        ::operator delete(spare_);
        spare_ = left;
    }
    if (depth_ == 0) {
        innermost_ = nullptr;
        innermostIsPi_ = false;
        return;
    }
    SelectEntryEndingAt(current_->Units() + current_->used);
}

void OpenElementNames::SelectEntryEndingAt(const char16_t* end) {
    const char16_t last = end[-1];
    std::size_t length = 0;
    std::size_t trailerUnits = 1;
    if ((last & kLongTrailer) == 0) {
        length = last >> 1;
    } else {
        trailerUnits = kLongTrailerUnits;
        uint64_t wide = 0;
        for (int part = 3; part >= 0; --part) wide = wide << 16 | end[-5 + part];
        length = static_cast<std::size_t>(wide);
    }
    innermostIsPi_ = (last & 1) != 0;
    innermost_ = end - trailerUnits - 1 - length;
}
