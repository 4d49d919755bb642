// VertexBuffer: a CPU copy of all vertices of a buffer, handed out in ranges
// (VertexBufferMap handles) that drawables write through a typed iterator.
// Writes widen a dirty byte range that Synchronize uploads once per frame.
// A generation counter makes every handed-out range stale at once.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "graphics/graphics_types.h"
#include "graphics/vertex_traits.h"

class VertexBuffer;

// A typed view of a mapped range. Drawables step it vertex by vertex.
template <typename T>
struct VertexIterator {
    unsigned char* pointer;  // first vertex
    int index;
    int count;
    int stride;

    VertexIterator() : pointer(nullptr), index(0), count(0), stride(0) {}
    VertexIterator(unsigned char* p, int n, int s) : pointer(p), index(0), count(n), stride(s) {}

    bool IsValid() const { return pointer != nullptr && index < count; }
    int Count() const { return count; }
    T& operator*() const { return *reinterpret_cast<T*>(pointer + index * stride); }
    T* operator->() const { return reinterpret_cast<T*>(pointer + index * stride); }
    T& operator[](int i) const { return *reinterpret_cast<T*>(pointer + i * stride); }
    VertexIterator& operator++() {
        ++index;
        return *this;
    }
};

// A handle to a range. Valid while its buffer is set, its count positive and
// its generation the buffer's; a valid handle holds one reference to its
// range.
class VertexBufferMap {
public:
    VertexBuffer* buffer;
    int start;
    int count;
    uint32_t generation;

    VertexBufferMap() : buffer(nullptr), start(0), count(0), generation(0) {}
    VertexBufferMap(VertexBuffer* b, int s, int n, uint32_t g);
    VertexBufferMap(const VertexBufferMap& other);
    VertexBufferMap& operator=(const VertexBufferMap& other);
    ~VertexBufferMap() { Release(); }

    bool IsValid() const;
    void Release();

    // Vertices first .. count - 1 of the range; marks them for upload.
    template <typename T>
    VertexIterator<T> Iterate(int first = 0);
    // n vertices from first, never past the range: what lies beyond belongs
    // to other drawables. Empty for a first vertex outside the range.
    template <typename T>
    VertexIterator<T> Iterate(int first, int n);

private:
    unsigned char* Address(int first) const;
};

class VertexBuffer {
public:
    struct Map {
        int start;
        int count;
        int references;  // free at 0 or below
    };

    VertexBuffer();
    virtual ~VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    virtual void Create(unsigned vertexCount, const VertexTraits& traits, BUFFERUSAGE usage, BUFFERPOOL pool) = 0;
    virtual void Invalidate() = 0;
    virtual void Restore() = 0;
    virtual void Bind() = 0;
    virtual void Synchronize() = 0;
    // Null when already locked; else the CPU copy (locked when not null).
    virtual void* Lock(unsigned flags);
    // Null when already locked; else the whole CPU copy (start and count are
    // not applied, and the lock flag is not set).
    virtual void* Lock(unsigned start, unsigned count, unsigned flags);
    virtual void Unlock();
    // False when the GPU side could not be made: draws must skip the buffer.
    virtual bool HasGpuBuffer() const = 0;

    // A range of n vertices, or an invalid handle when there is no room (or
    // n is not positive).
    VertexBufferMap CreateMap(int n);
    void Desynchronize(int firstVertex, int count);
    void AddMapRef(uint32_t generation, int start);
    void ReleaseMap(uint32_t generation, int start);
    bool IsMapValid(uint32_t generation) const { return generation == generation_; }
    // Every handle made before becomes stale; all ranges are dropped.
    void Reset();

    const VertexTraits& GetTraits() const { return traits; }
    BUFFERUSAGE GetUsage() const { return usage; }
    int GetCapacity() const { return capacity; }
    int GetStride() const { return stride; }
    uint32_t GetGeneration() const { return generation_; }
    unsigned char* GetData() { return data.data; }
    const Nox::Array<Map>& GetRanges() const { return ranges; }
    int GetUsed() const { return used; }
    int GetDirtyStart() const { return dirtyStart; }
    int GetDirtyEnd() const { return dirtyEnd; }
    bool IsLocked() const { return locked != 0; }

protected:
    void ClearDirty() {
        dirtyStart = capacity * stride;
        dirtyEnd = 0;
    }
    void BumpGeneration() {
        ++generation_;
        ranges.RemoveAll();
    }

    VertexTraits traits;
    BUFFERUSAGE usage;
    unsigned char* writePointer;
    int capacity;
    int stride;
    unsigned char locked;
    Nox::Array<unsigned char> data;
    int used;
    int dirtyStart;
    int dirtyEnd;
    uint32_t generation_;
    Nox::Array<Map> ranges;

private:
    int FindRange(int start) const;
};

template <typename T>
VertexIterator<T> VertexBufferMap::Iterate(int first) {
    if (!IsValid()) return VertexIterator<T>();
    return Iterate<T>(first, count - first);
}

template <typename T>
VertexIterator<T> VertexBufferMap::Iterate(int first, int n) {
    if (!IsValid() || first < 0 || first >= count) return VertexIterator<T>();
    if (n > count - first) n = count - first;
    if (n <= 0) return VertexIterator<T>();
    unsigned char* p = Address(first);
    if (p == nullptr) return VertexIterator<T>();
    buffer->Desynchronize(start + first, n);
    return VertexIterator<T>(p, n, buffer->GetStride());
}
