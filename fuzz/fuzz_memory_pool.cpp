// Fuzz target: a CAllocMemoryPool under any sequence of Alloc and Free, checked after every step against a
// plain model: the live blocks, each filled with its own pattern. Each input byte is one operation: an even
// byte allocates the size in the next two bytes (up to 8191), an odd one frees a live block it picks.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "stream/alloc_memory_pool.h"

using fuzz_support::Check;

namespace {

struct LiveBlock {
    unsigned char* data;
    uint32_t size;
    unsigned char pattern;
};

// The smallest slot size among chunks with a free slot that can hold `size`; 0 when no chunk can.
uint32_t SmallestFittingSlot(const CAllocMemoryPool& pool, uint32_t size) {
    uint32_t smallest = 0;
    for (std::size_t chunk : pool.FreeChunkOrder()) {
        const uint32_t slotSize = pool.ChunkSlotSize(chunk);
        if (slotSize >= size && (smallest == 0 || slotSize < smallest)) smallest = slotSize;
    }
    return smallest;
}

void CheckPool(const CAllocMemoryPool& pool, std::vector<LiveBlock> live) {
    Check(pool.BlocksInUse() == static_cast<int64_t>(live.size()), "blocks in use counts the live blocks");
    std::vector<std::size_t> listed = pool.FreeChunkOrder();
    std::sort(listed.begin(), listed.end());
    std::vector<std::size_t> withRoom;
    std::size_t taken = 0;
    for (std::size_t chunk = 0; chunk < pool.ChunkCount(); ++chunk) {
        const CAllocMemoryPool::ChunkTally tally = pool.TallyOf(chunk);
        Check(tally.freeCount == tally.freeSlots && tally.freeCount == tally.rowFreeTotal, "free counts agree");
        Check(tally.freeCount <= tally.slotCount, "no more free slots than slots");
        if (tally.freeCount > 0) withRoom.push_back(chunk);
        taken += tally.slotCount - tally.freeSlots;
    }
    Check(taken == live.size(), "every live block holds exactly one slot");
    Check(listed == withRoom, "the free list holds each chunk with a free slot, once");
    std::sort(live.begin(), live.end(), [](const LiveBlock& a, const LiveBlock& b) { return a.data < b.data; });
    for (std::size_t index = 1; index < live.size(); ++index) {
        Check(live[index - 1].data + live[index - 1].size <= live[index].data, "live blocks never overlap");
    }
}

bool Intact(const LiveBlock& block) {
    return std::all_of(block.data, block.data + block.size, [&](unsigned char b) { return b == block.pattern; });
}

}  // namespace

int FuzzMemoryPool(const uint8_t* data, std::size_t size) {
    CAllocMemoryPool pool;
    std::vector<LiveBlock> live;
    unsigned char serial = 0;
    for (std::size_t at = 0; at < size; ++at) {
        const uint8_t operation = data[at];
        if (operation % 2 == 0) {
            const uint8_t low = at + 1 < size ? data[at + 1] : 0;
            const uint8_t high = at + 2 < size ? data[at + 2] : 0;
            at += 2;
            const uint32_t request = (low | high << 8) & 0x1FFFu;
            const uint32_t expectedSlot = SmallestFittingSlot(pool, request);
            const std::size_t chunksBefore = pool.ChunkCount();
            auto* block = static_cast<unsigned char*>(pool.Alloc(request));
            Check((block == nullptr) == (request == 0), "only a request of 0 bytes gets no block");
            const bool chunkMade = request != 0 && expectedSlot == 0;
            Check(pool.ChunkCount() == chunksBefore + (chunkMade ? 1 : 0), "a chunk is made only when none fits");
            if (block != nullptr) {
                // The smallest fitting slots, or a new chunk's: the request raised to a multiple of 32.
                const uint32_t slotSize = pool.ChunkSlotSize(pool.PlaceOf(block).chunk);
                Check(slotSize == (chunkMade ? (request + 31) / 32 * 32 : expectedSlot), "the chunk choice");
                std::memset(block, ++serial, request);
                live.push_back({block, request, serial});
            }
        } else if (!live.empty()) {
            const std::size_t pick = operation / 2 % live.size();
            const LiveBlock freed = live[pick];
            Check(Intact(freed), "a live block keeps what was written into it");
            pool.Free(freed.data);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        CheckPool(pool, live);
    }
    for (const LiveBlock& block : live) Check(Intact(block), "a live block keeps what was written into it");
    return 0;
}
