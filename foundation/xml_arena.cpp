/*
 * Hands out memory by moving a pointer through malloc'd blocks, which are chained so that Release
 * can free them together. A single allocation is never given back, and no destructors run here, so
 * pointers into the arena die with Release.
 */
#include "foundation/xml_arena.h"

#include <cstdint>
#include <cstdlib>

namespace {

const size_t kFirstBlock = 4096;
const size_t kLargestGrowth = 1 << 22;  // blocks double up to 4 MiB, then stay
const size_t kAlign = 8;

// Works because kAlign is a power of two: 13 becomes 20 & ~7 = 16.
inline size_t RoundUp(size_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }

}  // namespace

XMLArena::XMLArena() : hasForeignNodes(false), blocks(nullptr), at(nullptr), left(0), nextSize(kFirstBlock) {}

XMLArena::~XMLArena() { Release(); }

void XMLArena::Reserve(size_t bytes) {
    if (bytes > nextSize) nextSize = RoundUp(bytes);
}

void* XMLArena::Allocate(size_t bytes) {
    bytes = RoundUp(bytes ? bytes : 1);
    // The rest of the current block is given up when a request does not fit; only the newest block
    // is carved from.
    if (bytes > left) {
        size_t header = RoundUp(sizeof(Block));
        size_t size = bytes > nextSize ? bytes : nextSize;
        if (size > SIZE_MAX - header) return nullptr;
        Block* block = static_cast<Block*>(std::malloc(header + size));
        if (!block) return nullptr;
        block->next = blocks;
        block->size = size;
        blocks = block;
        at = reinterpret_cast<char*>(block) + header;
        left = size;
        if (nextSize < kLargestGrowth) nextSize *= 2;
    }
    void* p = at;
    at += bytes;
    left -= bytes;
    return p;
}

wchar_t* XMLArena::AllocateText(int n) {
    // Keeps the byte count, terminator included, from overflowing.
    if (n < 0 || size_t(n) >= SIZE_MAX / sizeof(wchar_t) - 1) return nullptr;
    return static_cast<wchar_t*>(Allocate((size_t(n) + 1) * sizeof(wchar_t)));
}

XMLText XMLArena::Copy(const wchar_t* text, int n) {
    if (!text || n <= 0) return XMLText();
    wchar_t* room = AllocateText(n);
    if (!room) return XMLText();
    std::wmemcpy(room, text, size_t(n));
    room[n] = 0;
    return XMLText(room, n);
}

void XMLArena::Release() {
    while (blocks) {
        Block* next = blocks->next;
        std::free(blocks);
        blocks = next;
    }
    at = nullptr;
    left = 0;
    // Back to the starting state, so the arena can be filled again.
    nextSize = kFirstBlock;
    hasForeignNodes = false;
}
