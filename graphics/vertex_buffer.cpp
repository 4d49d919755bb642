/*
 * Hands out vertex ranges of a shared buffer and tracks who still uses them. CreateMap picks a
 * range, and the handle's constructor, copies and Release adjust its reference count through
 * AddMapRef and ReleaseMap. Handles name their range by start and generation rather than by index,
 * since splitting and merging shift the indexes. Stream buffers only append until the ranges are
 * dropped, while other usages split free ranges and join them again on release.
 */
#include "graphics/vertex_buffer.h"

#include <cstring>

VertexBufferMap::VertexBufferMap(VertexBuffer* b, int s, int n, uint32_t g)
    : buffer(b), start(s), count(n), generation(g) {
    if (buffer != nullptr && buffer->IsMapValid(generation)) buffer->AddMapRef(generation, start);
}

VertexBufferMap::VertexBufferMap(const VertexBufferMap& other)
    : buffer(other.buffer), start(other.start), count(other.count), generation(other.generation) {
    if (buffer != nullptr) buffer->AddMapRef(generation, start);
}

VertexBufferMap& VertexBufferMap::operator=(const VertexBufferMap& other) {
    if (this == &other) return *this;
    // Releasing first works even when both handles share a range, because the other handle's own
    // reference keeps it in use.
    Release();
    buffer = other.buffer;
    start = other.start;
    count = other.count;
    generation = other.generation;
    if (buffer != nullptr) buffer->AddMapRef(generation, start);
    return *this;
}

bool VertexBufferMap::IsValid() const {
    return buffer != nullptr && count > 0 && buffer->IsMapValid(generation);
}

// Clearing buffer makes a second call harmless, so the destructor may follow an explicit Release.
void VertexBufferMap::Release() {
    if (buffer != nullptr) {
        buffer->ReleaseMap(generation, start);
        buffer = nullptr;
    }
    start = 0;
    generation = 0;
}

unsigned char* VertexBufferMap::Address(int first) const {
    unsigned char* base = buffer->GetData();
    if (base == nullptr) return nullptr;
    return base + static_cast<size_t>(start + first) * buffer->GetStride();
}

VertexBuffer::VertexBuffer()
    : usage(BU_DYNAMIC), writePointer(nullptr), capacity(0), stride(0), locked(0), used(0), dirtyStart(0),
      dirtyEnd(0), generation_(0) {
    std::memset(&traits, 0, sizeof(traits));
}

VertexBuffer::~VertexBuffer() {}

void* VertexBuffer::Lock(unsigned) {
    if (locked) return nullptr;
    // Locked only when there is a pointer to give, so a null result needs no Unlock.
    if (writePointer != nullptr) locked = 1;
    return writePointer;
}

void* VertexBuffer::Lock(unsigned, unsigned, unsigned) {
    if (locked) return nullptr;
    return writePointer;
}

void VertexBuffer::Unlock() {
    if (!locked) return;
    locked = 0;
    writePointer = data.data;
}

VertexBufferMap VertexBuffer::CreateMap(int n) {
    if (n <= 0) return VertexBufferMap();
    if (usage == BU_STREAM) {
        // Bump allocation; ranges are never given back before Reset.
        if (static_cast<unsigned>(used) + static_cast<unsigned>(n) >= static_cast<unsigned>(capacity)) {
            return VertexBufferMap();
        }
        used += n;
        int start = ranges.IsEmpty() ? 0 : ranges.Last().start + ranges.Last().count;
        ranges.Push(Map{start, n, 0});
        return VertexBufferMap(this, start, n, generation_);
    }
    if (ranges.IsEmpty()) ranges.Push(Map{0, capacity, 0});
    // First fit: the earliest free range that is large enough is taken and any excess split off.
    // Asking a fresh buffer of 100 for 30 leaves {0, 30} for the caller and {30, 70} free.
    for (int i = 0; i < ranges.Count(); ++i) {
        Map& r = ranges[i];
        if (r.references > 0 || r.count < n) continue;
        if (r.count > n) {
            Map rest = {r.start + n, r.count - n, 0};
            r.count = n;
            int start = r.start;
            ranges.Insert(i + 1, rest);  // r may move
            return VertexBufferMap(this, start, n, generation_);
        }
        return VertexBufferMap(this, r.start, n, generation_);
    }
    return VertexBufferMap();
}

// Takes vertices, keeps bytes: 5 vertices from 10 at stride 24 cover bytes 240 to 360. There is
// one span, so two distant writes also mark everything between them.
void VertexBuffer::Desynchronize(int firstVertex, int count) {
    int begin = firstVertex * stride;
    int end = (firstVertex + count) * stride;
    if (begin < dirtyStart) dirtyStart = begin;
    if (end > dirtyEnd) dirtyEnd = end;
}

// The ranges are ordered by start: a frame of many small stream ranges must
// not cost a linear search per handle.
int VertexBuffer::FindRange(int start) const {
    // Needs distinct, ascending starts. Splits insert the remainder right after its range, merges
    // keep the lower start and stream ranges go at the end, so the order holds.
    int lo = 0, hi = ranges.Count() - 1;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        if (ranges[mid].start == start) return mid;
        if (ranges[mid].start < start) lo = mid + 1;
        else hi = mid - 1;
    }
    return -1;
}

void VertexBuffer::AddMapRef(uint32_t generation, int start) {
    if (generation != generation_) return;
    int i = FindRange(start);
    if (i >= 0) ++ranges[i].references;
}

void VertexBuffer::ReleaseMap(uint32_t generation, int start) {
    // After a reset a new range may begin at the same start; the generation check keeps an old
    // handle from releasing it.
    if (generation != generation_ || usage == BU_STREAM) return;
    int i = FindRange(start);
    if (i < 0) return;
    if (--ranges[i].references > 0) return;
    // The following range is merged first so that index i stays right for the merge with the
    // previous one. Releasing {30, 20} between free {0, 30} and {50, 50} gives {30, 70}, then {0,
    // 100}.
    if (i + 1 < ranges.Count() && ranges[i + 1].references <= 0) {
        ranges[i].count += ranges[i + 1].count;
        ranges.Remove(i + 1, 1);
    }
    if (i > 0 && ranges[i - 1].references <= 0) {
        ranges[i - 1].count += ranges[i].count;
        ranges.Remove(i, 1);
    }
}

void VertexBuffer::Reset() {
    ++generation_;
    ranges.RemoveAll();
    used = 0;
}
