// The parse tree's storage: every record, string and item array of one tree is cut from a few large heap
// chunks that the tree's root owns, so building a tree costs a handful of allocations instead of several
// per item, and releasing it frees the chunks without walking the tree.
#pragma once

#include <cstddef>
#include <cstdint>

struct XmlParseNode;
struct XmlArenaBlock;

struct XmlParseArena {
    char* cursor;                // next free byte of the chunk being filled
    char* limit;                 // end of that chunk
    XmlArenaBlock* blocks;       // every heap block of the arena, this record's own chunk included
    std::size_t nextChunkBytes;  // the size of the next chunk to take
    const XmlParseNode* owner;   // the root whose release releases the arena
};

// A request of more than this many bytes gets a heap block of its own instead of room in a chunk, so a
// chunk never leaves much unused when a large string or item array arrives.
constexpr std::size_t kXmlArenaLargeBytes = 8 * 1024;

// A new arena owned by `owner`, living in its own first chunk; null when the heap is exhausted.
XmlParseArena* CreateXmlParseArena(const XmlParseNode* owner);

// Frees every block of the arena, the arena record included.
void ReleaseXmlParseArena(XmlParseArena* arena);

// Serves a request that the current chunk cannot, or a large one: see AllocateXmlArenaRecord.
void* TakeXmlArenaRoomSlowly(XmlParseArena* arena, std::size_t bytes);

// Room for `bytes` bytes at `alignment` (a power of two that divides the pointer alignment). Chunks and
// their starts are multiples of every alignment asked for, so aligning the cursor never carries it past
// the limit.
inline void* TakeXmlArenaRoom(XmlParseArena* arena, std::size_t bytes, std::size_t alignment) {
    const std::size_t padding = (0 - reinterpret_cast<std::uintptr_t>(arena->cursor)) & (alignment - 1);
    char* at = arena->cursor + padding;
    if (bytes <= kXmlArenaLargeBytes && bytes <= static_cast<std::size_t>(arena->limit - at)) {
        arena->cursor = at + bytes;
        return at;
    }
    return TakeXmlArenaRoomSlowly(arena, bytes);
}

// Room for a record or an item array: `bytes` bytes aligned for pointers (records hold pointers and 32-bit
// integers; nothing in the tree needs more). Null when the heap is exhausted or the size cannot be
// expressed.
inline void* AllocateXmlArenaRecord(XmlParseArena* arena, std::size_t bytes) {
    return TakeXmlArenaRoom(arena, bytes, alignof(void*));
}

// Room for `length` UTF-16 units and their NUL; uninitialised. Null as above.
inline char16_t* AllocateXmlArenaString(XmlParseArena* arena, std::size_t length) {
    if (length >= SIZE_MAX / sizeof(char16_t)) return nullptr;
    return static_cast<char16_t*>(TakeXmlArenaRoom(arena, (length + 1) * sizeof(char16_t), alignof(char16_t)));
}

// After AllocateXmlArenaString(arena, reserved) returned `string` and nothing else was taken since, gives
// back the room past `used` units and their NUL (used <= reserved). Lets a decoder reserve the raw length,
// which the decoded length never exceeds, and keep only what it wrote. Only the last room taken from the
// current chunk ends at the cursor; a large string has a block of its own, whose end is never the cursor,
// and simply keeps its unused tail.
inline void TrimXmlArenaString(XmlParseArena* arena, char16_t* string, std::size_t reserved, std::size_t used) {
    if (reinterpret_cast<char*>(string + reserved + 1) == arena->cursor) {
        arena->cursor = reinterpret_cast<char*>(string + used + 1);
    }
}

// Gives a block of `bytes` bytes back early when it had a heap block of its own (a large item array that
// has just been outgrown); room in a chunk stays taken until the arena goes.
void ReleaseXmlArenaRecord(XmlParseArena* arena, void* record, std::size_t bytes);
