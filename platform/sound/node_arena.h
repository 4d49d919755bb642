// NodeArena: a fixed supply of equal blocks, made once, for the nodes of the
// engine's hash tables (game objects, parameters). A table taking a node for
// a new key then allocates nothing; a node given back is used again. When
// the supply runs out the blocks come from the heap as before.
// ArenaAllocator hands single nodes to the arena and everything else (the
// bucket arrays) to the heap. Not locked: the engine's lock covers its tables.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace NoxSound {

class NodeArena {
public:
    static const size_t kBlockSize = 64;

    explicit NodeArena(size_t blocks);
    ~NodeArena();
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    // Null when the supply is used up.
    void* Take();
    // p must come from Take.
    void Give(void* p);
    bool Owns(const void* p) const;

private:
    union Block {
        Block* next;
        alignas(std::max_align_t) unsigned char bytes[kBlockSize];
    };
    Block* blocks_;
    size_t count_;
    Block* free_;
};

template <typename T>
struct ArenaAllocator {
    typedef T value_type;

    NodeArena* arena;

    explicit ArenaAllocator(NodeArena* a) : arena(a) {}
    template <typename U>
    ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {}

    T* allocate(size_t n) {
        if (n == 1 && sizeof(T) <= NodeArena::kBlockSize && alignof(T) <= alignof(std::max_align_t)) {
            if (void* p = arena->Take()) return static_cast<T*>(p);
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) {
        if (n == 1 && arena->Owns(p)) {
            arena->Give(p);
            return;
        }
        std::allocator<T>().deallocate(p, n);
    }

    template <typename U>
    bool operator==(const ArenaAllocator<U>& o) const { return arena == o.arena; }
    template <typename U>
    bool operator!=(const ArenaAllocator<U>& o) const { return arena != o.arena; }
};

}  // namespace NoxSound
