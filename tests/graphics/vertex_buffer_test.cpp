/*
 * Vertex and index buffers keep a copy of their data in memory beside the GL buffer, and a dirty
 * byte range marks what Synchronize has to bring over. CreateMap hands out ranges of vertices, one
 * after another on a stream buffer and first fit on a dynamic one. Iterate on such a handle gives
 * write access and widens the dirty range. Copied handles share a range by counting references.
 * Reset, Invalidate and Restore raise the buffer's generation, which makes older handles stale.
 */
#include "graphics/engine_vertex_buffer.h"
#include "graphics/index_buffer.h"

#include <GLES2/gl2.h>

#include "platform/host/gl_buffers.h"
#include "tests/support/gl_fixture.h"

namespace {

// Twelve bytes of position, four of colour and eight of texture coordinates make 24, the sprite
// stride, so a V24 pointer into the data steps exactly one vertex.
struct V24 {
    float x, y, z;
    unsigned char c[4];
    float u, v;
};

class VertexBufferTest : public GlTest {
protected:
    void Make(EngineVertexBuffer& vb, int capacity, BUFFERUSAGE usage) {
        VertexTraits traits;
        SpriteVertexTraits::GetTraits(traits);
        vb.Create(capacity, traits, usage, BP_DEFAULT);
    }
};

struct R {
    int start, count, references;
};

// The count is asserted first because the loop indexes got by the wanted entries. A failed ASSERT
// leaves only this helper; the calling test goes on.
void ExpectRanges(const VertexBuffer& vb, std::initializer_list<R> want) {
    const Nox::Array<VertexBuffer::Map>& got = vb.GetRanges();
    ASSERT_EQ(got.Count(), int(want.size()));
    int i = 0;
    for (const R& r : want) {
        EXPECT_EQ(got[i].start, r.start) << "range " << i;
        EXPECT_EQ(got[i].count, r.count) << "range " << i;
        EXPECT_EQ(got[i].references, r.references) << "range " << i;
        ++i;
    }
}

TEST(VertexTraits, LayoutsInUse) {
    VertexTraits t;
    SpriteVertexTraits::GetTraits(t);
    EXPECT_EQ(t.stride, 24);
    EXPECT_EQ(t.elementCount, 3);
    EXPECT_EQ(t.elements[3], VT_NONE);
    MeshVertexTraits::GetTraits(t);
    EXPECT_EQ(t.stride, 36);
    EXPECT_EQ(t.elementCount, 4);
    EXPECT_EQ(t.elements[1], VT_NORMAL);
}

// Offsets add up in element order: position takes 12 bytes, the normal 12 and the colour 4, which
// puts the texture coordinates at 28. Ten vertices of 36 bytes make 360. An empty dirty range has
// its start at that size and its end at 0, so it can be widened by plain minimum and maximum.
TEST_F(VertexBufferTest, CreateComputesOffsetsAndAnEmptyDirtyRange) {
    EngineVertexBuffer vb;
    VertexTraits traits;
    MeshVertexTraits::GetTraits(traits);
    vb.Create(10, traits, BU_STATIC, BP_DEFAULT);
    EXPECT_TRUE(vb.HasGpuBuffer());
    EXPECT_EQ(vb.GetGlUsage(), unsigned(GL_STATIC_DRAW));
    EXPECT_EQ(vb.positionOffset, 0);
    EXPECT_EQ(vb.normalOffset, 12);
    EXPECT_EQ(vb.colorOffset, 24);
    EXPECT_EQ(vb.uvOffsets[0], 28);
    EXPECT_EQ(vb.uvOffsets[1], -1);
    EXPECT_EQ(vb.GetDirtyStart(), 360);
    EXPECT_EQ(vb.GetDirtyEnd(), 0);
    EXPECT_EQ(vb.GetHostVertexData()->StreamCount(), 4);
    for (int i = 0; i < 360; ++i) ASSERT_EQ(vb.GetData()[i], 0);
}

// Used space stays below the capacity: 4000 + 96 would be 4096 and is refused, 4000 + 95 is 4095
// and fits. A refused request leaves the used count alone, and zero or negative counts are refused
// as well.
TEST_F(VertexBufferTest, StreamBufferGrantsOneLessThanCapacity) {
    EngineVertexBuffer vb;
    Make(vb, 4096, BU_STREAM);
    VertexBufferMap a = vb.CreateMap(4000);
    EXPECT_TRUE(a.IsValid());
    EXPECT_EQ(a.start, 0);
    VertexBufferMap refused = vb.CreateMap(96);  // would reach exactly 4096
    EXPECT_FALSE(refused.IsValid());
    EXPECT_EQ(refused.buffer, nullptr);
    VertexBufferMap b = vb.CreateMap(95);
    EXPECT_TRUE(b.IsValid());
    EXPECT_EQ(b.start, 4000);
    EXPECT_EQ(vb.GetUsed(), 4095);
    EXPECT_FALSE(vb.CreateMap(1).IsValid());
    EXPECT_FALSE(vb.CreateMap(-5).IsValid());
    EXPECT_FALSE(vb.CreateMap(0).IsValid());
}

TEST_F(VertexBufferTest, ResetMakesOldHandlesStale) {
    EngineVertexBuffer vb;
    Make(vb, 100, BU_STREAM);
    VertexBufferMap a = vb.CreateMap(10);
    ASSERT_TRUE(a.IsValid());
    uint32_t before = vb.GetGeneration();
    vb.Reset();
    EXPECT_EQ(vb.GetGeneration(), before + 1);
    EXPECT_EQ(vb.GetUsed(), 0);
    EXPECT_EQ(vb.GetRanges().Count(), 0);
    EXPECT_FALSE(a.IsValid());
    // A stale handle yields an iterator with a null pointer and count 0 instead of access to
    // vertices that may belong to a newer handle.
    VertexIterator<V24> it = a.Iterate<V24>(0);
    EXPECT_EQ(it.pointer, nullptr);
    EXPECT_EQ(it.count, 0);
    EXPECT_EQ(it.stride, 0);
    VertexBufferMap b = vb.CreateMap(20);
    EXPECT_EQ(b.start, 0);
    a.Release();  // stale: changes nothing
    EXPECT_EQ(vb.GetRanges().Count(), 1);
    EXPECT_TRUE(b.IsValid());

    // The same on a first-fit buffer.
    EngineVertexBuffer ff;
    Make(ff, 100, BU_DYNAMIC);
    VertexBufferMap c = ff.CreateMap(10);
    ff.Reset();
    VertexBufferMap d = ff.CreateMap(30);
    // c and d both start at vertex 0. Releasing c by its position alone would free the range that
    // d now holds.
    c.Release();
    ExpectRanges(ff, {{0, 30, 1}, {30, 70, 0}});
}

TEST_F(VertexBufferTest, FirstFitSplitsAndMergesRanges) {
    EngineVertexBuffer vb;
    Make(vb, 100, BU_DYNAMIC);
    {
        // The handle goes out of scope at the end of the block and gives its range back.
        VertexBufferMap a = vb.CreateMap(10);
        ExpectRanges(vb, {{0, 10, 1}, {10, 90, 0}});
    }
    ExpectRanges(vb, {{0, 100, 0}});

    VertexBufferMap a = vb.CreateMap(10);
    VertexBufferMap b = vb.CreateMap(20);
    VertexBufferMap c = vb.CreateMap(70);  // takes the rest whole
    ExpectRanges(vb, {{0, 10, 1}, {10, 20, 1}, {30, 70, 1}});
    EXPECT_FALSE(vb.CreateMap(1).IsValid());
    b.Release();
    ExpectRanges(vb, {{0, 10, 1}, {10, 20, 0}, {30, 70, 1}});
    // The one free range holds 20 vertices, so 21 do not fit.
    VertexBufferMap tooBig = vb.CreateMap(21);
    EXPECT_FALSE(tooBig.IsValid());
    a.Release();  // merges with the free range after it
    ExpectRanges(vb, {{0, 30, 0}, {30, 70, 1}});
    c.Release();  // merges with the free range before it
    ExpectRanges(vb, {{0, 100, 0}});
    EXPECT_FALSE(vb.CreateMap(101).IsValid());
}

TEST_F(VertexBufferTest, CopiedHandlesShareTheRange) {
    EngineVertexBuffer vb;
    Make(vb, 100, BU_DYNAMIC);
    VertexBufferMap a = vb.CreateMap(10);
    VertexBufferMap copy(a);
    VertexBufferMap assigned;
    assigned = a;
    ExpectRanges(vb, {{0, 10, 3}, {10, 90, 0}});
    a.Release();
    copy.Release();
    ExpectRanges(vb, {{0, 10, 1}, {10, 90, 0}});
    EXPECT_TRUE(assigned.IsValid());
    // Overwriting the last handle drops the last reference, which frees the range.
    assigned = VertexBufferMap();
    ExpectRanges(vb, {{0, 100, 0}});
}

TEST_F(VertexBufferTest, IterateWritesTheCopyAndWidensTheDirtyRange) {
    EngineVertexBuffer vb;
    Make(vb, 100, BU_DYNAMIC);
    VertexBufferMap skip = vb.CreateMap(5);
    VertexBufferMap m = vb.CreateMap(4);
    ASSERT_EQ(m.start, 5);
    // Vertex 1 of a range that starts at 5 is vertex 6 of the buffer. Three vertices remain, so
    // bytes 6 * 24 = 144 up to 9 * 24 = 216 become dirty, with the end exclusive.
    VertexIterator<V24> it = m.Iterate<V24>(1);
    EXPECT_EQ(it.count, 3);
    for (float k = 1; it.IsValid(); ++it, ++k) it->x = k;
    EXPECT_EQ(vb.GetDirtyStart(), 6 * 24);
    EXPECT_EQ(vb.GetDirtyEnd(), 9 * 24);
    const V24* verts = reinterpret_cast<const V24*>(vb.GetData());
    EXPECT_EQ(verts[6].x, 1);
    EXPECT_EQ(verts[8].x, 3);
    // Iterate alone widens the dirty range, even if nothing is written through its result.
    m.Iterate<V24>(0, 1);
    EXPECT_EQ(vb.GetDirtyStart(), 5 * 24);
    vb.Synchronize();
    EXPECT_EQ(vb.GetDirtyStart(), 100 * 24);
    EXPECT_EQ(vb.GetDirtyEnd(), 0);
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

TEST_F(VertexBufferTest, IterateNeverReachesPastItsRange) {
    EngineVertexBuffer vb;
    Make(vb, 100, BU_DYNAMIC);
    VertexBufferMap before = vb.CreateMap(5);
    VertexBufferMap m = vb.CreateMap(4);
    VertexBufferMap after = vb.CreateMap(3);
    ASSERT_EQ(m.start, 5);
    ASSERT_EQ(after.start, 9);
    VertexIterator<V24> neighbour = after.Iterate<V24>();
    for (; neighbour.IsValid(); ++neighbour) neighbour->x = -1;
    // This empties the dirty range, so the checks below see only what m adds.
    vb.Synchronize();

    // Asking for more than the range holds gives what it holds.
    VertexIterator<V24> it = m.Iterate<V24>(2, 10);
    EXPECT_EQ(it.count, 2);
    for (; it.IsValid(); ++it) it->x = 7;
    EXPECT_EQ(vb.GetDirtyStart(), 7 * 24);
    EXPECT_EQ(vb.GetDirtyEnd(), 9 * 24);
    const V24* verts = reinterpret_cast<const V24*>(vb.GetData());
    EXPECT_EQ(verts[8].x, 7);
    for (int i = 9; i < 12; ++i) EXPECT_EQ(verts[i].x, -1) << i;

    // A first vertex past the end, one below zero, a count of zero and a negative count each give
    // an empty iterator.
    const struct {
        int first, n;
    } outside[] = {{4, 1}, {-1, 3}, {2, 0}, {1, -5}};
    for (const auto& c : outside) {
        VertexIterator<V24> none = m.Iterate<V24>(c.first, c.n);
        EXPECT_FALSE(none.IsValid()) << c.first << ", " << c.n;
        EXPECT_EQ(none.count, 0) << c.first << ", " << c.n;
    }
    EXPECT_EQ(m.Iterate<V24>(4).count, 0);
    EXPECT_EQ(m.Iterate<V24>(1).count, 3);
}

TEST_F(VertexBufferTest, LockFormsAndInvalidateRestore) {
    EngineVertexBuffer vb;
    Make(vb, 8, BU_DYNAMIC);
    void* p = vb.Lock(0u);
    EXPECT_EQ(p, vb.GetData());
    EXPECT_TRUE(vb.IsLocked());
    // A locked buffer refuses further locks in both forms until Unlock.
    EXPECT_EQ(vb.Lock(0u), nullptr);
    EXPECT_EQ(vb.Lock(0u, 4u, 0u), nullptr);
    vb.Unlock();
    EXPECT_EQ(vb.Lock(2u, 4u, 0u), vb.GetData());  // whole copy, not locked
    EXPECT_FALSE(vb.IsLocked());

    VertexBufferMap m = vb.CreateMap(4);
    m.Iterate<V24>(0)->y = 42;
    uint32_t generation = vb.GetGeneration();
    vb.Invalidate();
    EXPECT_FALSE(vb.HasGpuBuffer());
    EXPECT_FALSE(m.IsValid());
    EXPECT_EQ(vb.GetGeneration(), generation + 1);
    EXPECT_EQ(reinterpret_cast<V24*>(vb.GetData())->y, 42);  // the copy stays
    vb.Restore();
    EXPECT_TRUE(vb.HasGpuBuffer());
    // Invalidate and Restore each add one to the generation, so a handle from before the GL buffer
    // was dropped stays stale after it is back.
    EXPECT_EQ(vb.GetGeneration(), generation + 2);
    EXPECT_EQ(vb.GetRanges().Count(), 0);
    vb.Bind();
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

TEST_F(VertexBufferTest, IndexBufferSizesAndDirtyRange) {
    struct Case {
        unsigned size;
        int want;
    } cases[] = {{1, 2}, {2, 2}, {3, 4}, {4, 4}};
    // Index sizes are rounded up to 2 or 4 bytes.
    for (const Case& c : cases) {
        IndexBuffer ib;
        ib.Create(16, c.size, BU_STREAM, BP_DEFAULT);
        EXPECT_EQ(ib.GetIndexSize(), c.want) << "size " << c.size;
        EXPECT_EQ(ib.Is32Bit(), c.want == 4);
        EXPECT_TRUE(ib.HasGpuBuffer());
        EXPECT_EQ(ib.GetUsage(), BU_STREAM);
    }
    IndexBuffer ib;
    ib.Create(8, 2, BU_STREAM, BP_DEFAULT);
    unsigned short* idx = static_cast<unsigned short*>(ib.Lock(0));
    ASSERT_NE(idx, nullptr);
    EXPECT_EQ(ib.Lock(0), nullptr);
    for (int i = 0; i < 6; ++i) idx[i] = static_cast<unsigned short>(i);
    // The dirty range counts bytes and is set by hand here: six 2-byte indices take 12. After
    // Synchronize it is empty again, with its start at 8 * 2 = 16 and its end at 0.
    ib.dirtyStart = 0;
    ib.dirtyEnd = 12;
    ib.Unlock();
    ib.Synchronize();
    EXPECT_EQ(ib.dirtyStart, 16);
    EXPECT_EQ(ib.dirtyEnd, 0);
    ib.Invalidate();
    EXPECT_FALSE(ib.HasGpuBuffer());
    ib.Restore();
    EXPECT_TRUE(ib.HasGpuBuffer());
    EXPECT_EQ(testgl::TakeGlError(), 0u);
}

}  // namespace
