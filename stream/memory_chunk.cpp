// Address arithmetic of pool chunks: where each slot lies and how big a chunk is.
#include "stream/memory_chunk.h"

namespace memory_chunk {

// The data is rounded up to the header's alignment. With 32-bit pointers a 32-byte slot takes 8 +
// 32 = 40 bytes.
uint64_t SlotStride(uint32_t slotSize) {
    constexpr uint64_t kAlign = alignof(SlotHeader);
    return sizeof(SlotHeader) + (uint64_t{slotSize} + kAlign - 1) / kAlign * kAlign;
}

uint64_t ChunkByteSize(uint32_t slotCount, uint32_t slotSize) {
    return kSlotsOffset + uint64_t{slotCount} * SlotStride(slotSize);
}

// Counting up with 64-bit products cannot overflow. Example: 10 gives 4, since 9 < 10 <= 16, so
// the chunk has 16 slots; 0 gives 0.
uint32_t SideForSlotCount(uint32_t count) {
    uint32_t side = 0;
    while (uint64_t{side} * side < count) ++side;
    return side;
}

// Row-major, with the offset computed in size_t. The row and column are not checked against the
// chunk's sides.
SlotHeader* SlotAt(MemoryChunk* chunk, uint32_t row, uint32_t column) {
    const std::size_t index = std::size_t{row} * chunk->columns + column;
    unsigned char* slots = reinterpret_cast<unsigned char*>(chunk) + kSlotsOffset;
    return reinterpret_cast<SlotHeader*>(slots + index * static_cast<std::size_t>(SlotStride(chunk->slotSize)));
}

void* BlockOf(SlotHeader* slot) { return reinterpret_cast<unsigned char*>(slot) + sizeof(SlotHeader); }

// The inverse of BlockOf; the result is meaningful only for a pointer that BlockOf produced.
SlotHeader* SlotOfBlock(void* block) {
    return reinterpret_cast<SlotHeader*>(static_cast<unsigned char*>(block) - sizeof(SlotHeader));
}

const SlotHeader* SlotOfBlock(const void* block) {
    return reinterpret_cast<const SlotHeader*>(static_cast<const unsigned char*>(block) - sizeof(SlotHeader));
}

}  // namespace memory_chunk
