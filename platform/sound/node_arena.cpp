/*
 * Threads a free list through the unused blocks themselves, so Take and Give just pop and push its
 * head.
 */
#include "platform/sound/node_arena.h"

namespace NoxSound {

NodeArena::NodeArena(size_t blocks) : blocks_(new Block[blocks]), count_(blocks), free_(nullptr) {
    // Runs backwards so that Take hands out the first block first.
    for (size_t i = blocks; i > 0; --i) Give(&blocks_[i - 1]);
}

NodeArena::~NodeArena() { delete[] blocks_; }

void* NodeArena::Take() {
    Block* b = free_;
    if (b) free_ = b->next;
    return b;
}

void NodeArena::Give(void* p) {
    Block* b = static_cast<Block*>(p);
    b->next = free_;
    free_ = b;
}

bool NodeArena::Owns(const void* p) const {
    const Block* b = static_cast<const Block*>(p);
    return b >= blocks_ && b < blocks_ + count_;
}

}  // namespace NoxSound
