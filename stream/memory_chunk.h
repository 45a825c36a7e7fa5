// The in-memory layout of a pool chunk: a header of seven 32-bit fields, then a square grid of slots, each a
// SlotHeader followed by the slot's data. Addressing helpers keep that arithmetic in one place.
#pragma once

#include <cstddef>
#include <cstdint>

struct MemoryChunk {
    uint32_t slotCount;   // rows x columns
    uint32_t slotSize;    // data bytes per slot
    uint32_t freeCount;   // slots whose inUse is 0
    uint32_t rows;
    uint32_t columns;     // always equal to rows
    uint32_t hintRow;     // the slot most recently taken or returned here
    uint32_t hintColumn;
};

struct SlotHeader {
    uint8_t inUse;         // 0 free, 1 handed out
    uint8_t row;
    uint8_t column;
    uint8_t rowFreeCount;  // kept only in column 0: free slots of this row
    MemoryChunk* chunk;
};

static_assert(sizeof(MemoryChunk) == 28, "the chunk header is seven 32-bit fields");
static_assert(sizeof(void*) != 4 || sizeof(SlotHeader) == 8, "with 32-bit pointers a slot header is 8 bytes");

namespace memory_chunk {

// Row, column and the row free count are single bytes.
constexpr uint32_t kMaxSide = 255;

constexpr std::size_t RoundUp(std::size_t value, std::size_t multiple) {
    return (value + multiple - 1) / multiple * multiple;
}

// The slots start at the header rounded up to a pointer's alignment: 28 with 32-bit pointers, so the chunk
// is exactly header plus slots there, and 32 with 64-bit pointers, so no slot header is ever misaligned.
constexpr std::size_t kSlotsOffset = RoundUp(sizeof(MemoryChunk), alignof(SlotHeader));

// Bytes from one slot header to the next. Equal to header plus data whenever the data size is a multiple of
// the pointer alignment (always, for granularity-aligned slots); otherwise padded so headers stay aligned.
uint64_t SlotStride(uint32_t slotSize);

// The whole chunk in one piece; 64-bit so no side or slot size the pool accepts can overflow it.
uint64_t ChunkByteSize(uint32_t slotCount, uint32_t slotSize);

// The smallest side whose square is at least `count`, computed exactly with integers.
uint32_t SideForSlotCount(uint32_t count);

SlotHeader* SlotAt(MemoryChunk* chunk, uint32_t row, uint32_t column);

// The block a caller sees is the first data byte after its slot header.
void* BlockOf(SlotHeader* slot);
SlotHeader* SlotOfBlock(void* block);
const SlotHeader* SlotOfBlock(const void* block);

}  // namespace memory_chunk
