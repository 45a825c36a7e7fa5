// Fuzz target: a CAllocMemoryPool under any sequence of Alloc and Free, checked after every step against a
// plain model: the live blocks, each filled with its own pattern, and the free slots of each chunk. Each input
// byte is one operation: an even byte allocates the size in the next two bytes (their low 13 bits, at most
// kLargestRequest), an odd one frees a live block it picks.
//
// An operation changes one chunk (the one it takes a slot from, makes, or gives a slot back to) and the free
// list, and blocks never move. So after each step that chunk, the list's hold on it and the list's length are
// checked against the model, and a new block against its neighbours by address; the whole pool is checked
// once the sequence ends. Anything another chunk could suffer on the way lies outside the block the pool
// allocated for the touched one, where AddressSanitizer stops the run.
#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "stream/alloc_memory_pool.h"

using fuzz_support::Check;

namespace {

// A chunk holds 16 slots, so a request above this makes a chunk above 128 KiB, which AddressSanitizer does not
// keep in its size classes but maps and unmaps each time: a hundred times the cost of any smaller chunk, and
// the fuzzer reaches the largest sizes often. The pool treats every size alike but for the rounding to 32, so
// larger requests are made as this one, the largest of them all.
constexpr uint32_t kLargestRequest = 8032;

struct LiveBlock {
    unsigned char* data;
    uint32_t size;
    unsigned char pattern;
    std::size_t chunk;
};

struct ByAddress {
    bool operator()(const LiveBlock& a, const LiveBlock& b) const {
        return std::less<const unsigned char*>()(a.data, b.data);
    }
};

// What the pool should hold: each chunk's slot size (fixed once made) and free slots, in creation order.
struct PoolModel {
    struct Chunk {
        uint32_t slotSize;
        uint32_t freeSlots;
    };
    std::vector<Chunk> chunks;
    std::size_t chunksWithRoom = 0;
};

// The smallest slot size among chunks with a free slot that can hold `size`; 0 when no chunk can.
uint32_t SmallestFittingSlot(const PoolModel& model, uint32_t size) {
    uint32_t smallest = 0;
    for (const PoolModel::Chunk& chunk : model.chunks) {
        if (chunk.freeSlots > 0 && chunk.slotSize >= size && (smallest == 0 || chunk.slotSize < smallest)) {
            smallest = chunk.slotSize;
        }
    }
    return smallest;
}

// One chunk's bookkeeping: its free counts agree with each other and with the model's live blocks.
void CheckChunk(const CAllocMemoryPool& pool, std::size_t chunk, uint32_t expectedFree) {
    const CAllocMemoryPool::ChunkTally tally = pool.TallyOf(chunk);
    Check(tally.freeCount == tally.freeSlots && tally.freeCount == tally.rowFreeTotal, "free counts agree");
    Check(tally.freeCount <= tally.slotCount, "no more free slots than slots");
    Check(tally.freeSlots == expectedFree, "every live block holds exactly one slot");
}

// After one step that touched `chunk`: the chunk as above, and the free list holding it once when it has
// room, never when full, with one entry for each chunk that has room.
void CheckStep(const CAllocMemoryPool& pool, std::size_t liveCount, const PoolModel& model, std::size_t chunk) {
    Check(pool.BlocksInUse() == static_cast<int64_t>(liveCount), "blocks in use counts the live blocks");
    const uint32_t expectedFree = model.chunks[chunk].freeSlots;
    CheckChunk(pool, chunk, expectedFree);
    Check(pool.TimesOffered(chunk) == (expectedFree > 0 ? 1u : 0u) && pool.FreeChunkCount() == model.chunksWithRoom,
          "the free list holds each chunk with a free slot, once");
}

// The whole pool against the model: every chunk, and the free list as a whole.
void CheckPool(const CAllocMemoryPool& pool, std::size_t liveCount, const PoolModel& model) {
    Check(pool.BlocksInUse() == static_cast<int64_t>(liveCount), "blocks in use counts the live blocks");
    Check(pool.ChunkCount() == model.chunks.size(), "a chunk is made only when none fits");
    std::vector<std::size_t> withRoom;
    for (std::size_t chunk = 0; chunk < model.chunks.size(); ++chunk) {
        CheckChunk(pool, chunk, model.chunks[chunk].freeSlots);
        if (model.chunks[chunk].freeSlots > 0) withRoom.push_back(chunk);
    }
    std::vector<std::size_t> listed = pool.FreeChunkOrder();
    std::sort(listed.begin(), listed.end());
    Check(listed == withRoom, "the free list holds each chunk with a free slot, once");
}

// A new block overlaps no live block: it ends before the next one by address and starts after the one before.
void CheckNoOverlap(const std::set<LiveBlock, ByAddress>& byAddress, const LiveBlock& block) {
    const auto at = byAddress.lower_bound(block);
    Check(at == byAddress.end() || block.data + block.size <= at->data, "live blocks never overlap");
    if (at != byAddress.begin()) {
        const LiveBlock& before = *std::prev(at);
        Check(before.data + before.size <= block.data, "live blocks never overlap");
    }
}

// Every byte is the block's pattern: the first is, and each of the others equals the one before it.
bool Intact(const LiveBlock& block) {
    return block.data[0] == block.pattern && std::memcmp(block.data, block.data + 1, block.size - 1) == 0;
}

// The model's count of free slots in a chunk goes up or down by one.
void ChangeFreeSlots(PoolModel& model, std::size_t chunk, int change) {
    PoolModel::Chunk& counted = model.chunks[chunk];
    const bool hadRoom = counted.freeSlots > 0;
    counted.freeSlots = static_cast<uint32_t>(static_cast<int64_t>(counted.freeSlots) + change);
    const bool hasRoom = counted.freeSlots > 0;
    if (hadRoom != hasRoom) model.chunksWithRoom = hasRoom ? model.chunksWithRoom + 1 : model.chunksWithRoom - 1;
}

}  // namespace

int FuzzMemoryPool(const uint8_t* data, std::size_t size) {
    CAllocMemoryPool pool;
    PoolModel model;
    std::vector<LiveBlock> live;  // in the order allocated, which is how a free picks among them
    std::set<LiveBlock, ByAddress> byAddress;
    unsigned char serial = 0;
    for (std::size_t at = 0; at < size; ++at) {
        const uint8_t operation = data[at];
        if (operation % 2 == 0) {
            const uint8_t low = at + 1 < size ? data[at + 1] : 0;
            const uint8_t high = at + 2 < size ? data[at + 2] : 0;
            at += 2;
            const uint32_t request = std::min((low | high << 8) & 0x1FFFu, kLargestRequest);
            const uint32_t expectedSlot = SmallestFittingSlot(model, request);
            const std::size_t chunksBefore = pool.ChunkCount();
            auto* block = static_cast<unsigned char*>(pool.Alloc(request));
            Check((block == nullptr) == (request == 0), "only a request of 0 bytes gets no block");
            const bool chunkMade = request != 0 && expectedSlot == 0;
            Check(pool.ChunkCount() == chunksBefore + (chunkMade ? 1 : 0), "a chunk is made only when none fits");
            if (block == nullptr) continue;
            if (chunkMade) {
                model.chunks.push_back({pool.ChunkSlotSize(chunksBefore), 0});
                ChangeFreeSlots(model, chunksBefore, static_cast<int>(pool.TallyOf(chunksBefore).slotCount));
            }
            // The smallest fitting slots, or a new chunk's: the request raised to a multiple of 32.
            const std::size_t chunk = pool.PlaceOf(block).chunk;
            Check(chunk < model.chunks.size(), "a block lies in one of the pool's chunks");
            const uint32_t slotSize = model.chunks[chunk].slotSize;
            Check(slotSize == (chunkMade ? (request + 31) / 32 * 32 : expectedSlot), "the chunk choice");
            std::memset(block, ++serial, request);
            const LiveBlock made{block, request, serial, chunk};
            CheckNoOverlap(byAddress, made);
            live.push_back(made);
            byAddress.insert(made);
            ChangeFreeSlots(model, chunk, -1);
            CheckStep(pool, live.size(), model, chunk);
        } else if (!live.empty()) {
            const std::size_t pick = operation / 2 % live.size();
            const LiveBlock freed = live[pick];
            Check(Intact(freed), "a live block keeps what was written into it");
            pool.Free(freed.data);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(pick));
            byAddress.erase(freed);
            ChangeFreeSlots(model, freed.chunk, +1);
            CheckStep(pool, live.size(), model, freed.chunk);
        }
    }
    CheckPool(pool, live.size(), model);
    for (const LiveBlock& block : live) Check(Intact(block), "a live block keeps what was written into it");
    return 0;
}
