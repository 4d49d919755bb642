// Where XMLNodes live: on the heap when made with new, in their document's
// arena when the parser makes them. Apart from the rest of the node code so
// the compiler does not pair these with the C allocator's own functions.
#include "foundation/xml_node.h"

#include <cstdlib>

namespace {

// Before every node: where it lives. 16 bytes keep the node 16-aligned.
struct NodeHeader {
    XMLArena* arena;  // null for a node from the heap
    size_t unused;
};

}  // namespace

void* XMLNode::operator new(size_t size) noexcept {
    NodeHeader* h = static_cast<NodeHeader*>(std::malloc(sizeof(NodeHeader) + size));
    if (!h) return nullptr;
    h->arena = nullptr;
    return h + 1;
}

void* XMLNode::operator new(size_t size, XMLArena& arena) noexcept {
    NodeHeader* h = static_cast<NodeHeader*>(arena.Allocate(sizeof(NodeHeader) + size));
    if (!h) return nullptr;
    h->arena = &arena;
    return h + 1;
}

void XMLNode::operator delete(void* p) noexcept {
    if (!p) return;
    NodeHeader* h = static_cast<NodeHeader*>(p) - 1;
    if (!h->arena) std::free(h);  // arena nodes go with their arena
}

void XMLNode::operator delete(void*, XMLArena&) noexcept {}

