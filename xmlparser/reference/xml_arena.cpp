// The parse tree's chunked storage: a bump pointer through the current chunk, heap blocks of their own for
// large requests, every block through the parser's heap door so tests can make any of them fail.
#include "xmlparser/reference/xml_arena.h"

#include <cstdint>
#include <cstdlib>

#include "xmlparser/reference/xml_alloc.h"

// The header of every heap block of an arena; the usable room follows it. Two pointers, so the room
// begins aligned for any record.
struct XmlArenaBlock {
    XmlArenaBlock* previous;
    XmlArenaBlock* next;
};

namespace {

constexpr std::size_t kFirstChunkBytes = 64 * 1024;
// Chunks double up to this size: few allocations for a large tree, little unused room at the end of it.
constexpr std::size_t kLargestChunkBytes = 1024 * 1024;
constexpr std::size_t kRecordAlignment = alignof(void*);

static_assert(sizeof(XmlArenaBlock) % kRecordAlignment == 0, "the room after a block header is aligned");
static_assert(sizeof(XmlParseArena) % kRecordAlignment == 0, "the room after the arena record is aligned");
static_assert(kXmlArenaLargeBytes < kFirstChunkBytes, "a request the chunks serve fits an empty chunk");

char* RoomOf(XmlArenaBlock* block) { return reinterpret_cast<char*>(block + 1); }

XmlArenaBlock* AllocateBlock(std::size_t roomBytes) {
    if (roomBytes > SIZE_MAX - sizeof(XmlArenaBlock)) return nullptr;
    return static_cast<XmlArenaBlock*>(AllocateXmlBlock(sizeof(XmlArenaBlock) + roomBytes));
}

void LinkBlock(XmlParseArena* arena, XmlArenaBlock* block) {
    block->previous = nullptr;
    block->next = arena->blocks;
    if (arena->blocks != nullptr) arena->blocks->previous = block;
    arena->blocks = block;
}

}  // namespace

// The request did not fit the current chunk, or is large: a block of its own for a large one, otherwise a
// new chunk, whose room becomes the current one (what the old chunk had left stays unused).
void* TakeXmlArenaRoomSlowly(XmlParseArena* arena, std::size_t bytes) {
    if (bytes > kXmlArenaLargeBytes) {
        XmlArenaBlock* block = AllocateBlock(bytes);
        if (block == nullptr) return nullptr;
        LinkBlock(arena, block);
        return RoomOf(block);
    }
    const std::size_t chunkBytes = arena->nextChunkBytes;
    XmlArenaBlock* chunk = AllocateBlock(chunkBytes);
    if (chunk == nullptr) return nullptr;
    LinkBlock(arena, chunk);
    arena->nextChunkBytes = chunkBytes >= kLargestChunkBytes / 2 ? kLargestChunkBytes : chunkBytes * 2;
    char* room = RoomOf(chunk);
    arena->cursor = room + bytes;
    arena->limit = room + chunkBytes;
    return room;
}

XmlParseArena* CreateXmlParseArena(const XmlParseNode* owner) {
    XmlArenaBlock* chunk = AllocateBlock(kFirstChunkBytes);
    if (chunk == nullptr) return nullptr;
    chunk->previous = nullptr;
    chunk->next = nullptr;
    char* room = RoomOf(chunk);
    auto* arena = reinterpret_cast<XmlParseArena*>(room);
    *arena = XmlParseArena{room + sizeof(XmlParseArena), room + kFirstChunkBytes, chunk, kFirstChunkBytes * 2, owner};
    return arena;
}

void ReleaseXmlParseArena(XmlParseArena* arena) {
    if (arena == nullptr) return;
    // The arena record lives in its first chunk: read the list head before anything is freed.
    XmlArenaBlock* block = arena->blocks;
    while (block != nullptr) {
        XmlArenaBlock* next = block->next;
        std::free(block);
        block = next;
    }
}

void ReleaseXmlArenaRecord(XmlParseArena* arena, void* record, std::size_t bytes) {
    if (record == nullptr || bytes <= kXmlArenaLargeBytes) return;
    XmlArenaBlock* block = static_cast<XmlArenaBlock*>(record) - 1;
    if (block->previous != nullptr) {
        block->previous->next = block->next;
    } else {
        arena->blocks = block->next;
    }
    if (block->next != nullptr) block->next->previous = block->previous;
    std::free(block);
}
