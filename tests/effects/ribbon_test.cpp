/*
 * Checks how Ribbon joins cross-sections of points into triangles and how RingView builds a ring
 * sector from spokes and rows. Nodes or ring settings go in first, Render then writes vertices to
 * a CPU buffer and adds a batch to the renderer, and the tests read both back. Vertex numbers
 * count from the start of the range the shape has mapped, not from the start of the buffer.
 */
#include "effects/ribbon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/renderer.h"
#include "tests/effects/cpu_vertex_buffer.h"

namespace {

// A fresh buffer and renderer are made for each test, so batch counts start at 0 and no mapped
// range carries over.
class RibbonTest : public ::testing::Test {
protected:
    ColorVertex& V(const VertexBufferMap& m, int i) { return buffer.Vertex<ColorVertex>(m.start + i); }
    CpuVertexBuffer buffer{512};
    Renderer renderer{0};
};

TEST_F(RibbonTest, CrossSectionsJoinIntoFansAndQuads) {
    Ribbon r;
    r.SetVertexBuffer(&buffer);
    r.AddNode(Vector3(0, 0, 0), Vector3(10, 0, 0), 0xFFFFFFFF, 0xFFFFFFFF, 2);
    r.Render(renderer);
    EXPECT_EQ(renderer.GetBatchCount(), 0);  // one cross-section draws nothing

    r.AddNode(Vector3(0, 10, 0), Vector3(10, 10, 0), 0xFFFFFFFF, 0xFFFFFFFF, 2);
    r.Render(renderer);
    // Points are numbered through the sections, 0 and 1 then 2 and 3. Sections of m and n points
    // join into (m - 1) + (n - 1) triangles: two here, and three for the 3 and 2 points of the fan
    // below.
    const int quad[] = {0, 2, 1, 1, 2, 3};
    ASSERT_EQ(r.GetIndices().Count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.GetIndices()[i], quad[i]) << i;
    ASSERT_EQ(renderer.GetBatchCount(), 1);
    EXPECT_EQ(renderer.GetBatch(0).primitiveCount, 2);

    // Three points then two: a fan round B's first point, then round A's last.
    Ribbon fan;
    fan.SetVertexBuffer(&buffer);
    fan.AddNode(Vector3(0, 0, 0), Vector3(20, 0, 0), 0xFFFFFFFF, 0xFFFFFFFF, 3);
    fan.AddNode(Vector3(0, 10, 0), Vector3(20, 10, 0), 0xFFFFFFFF, 0xFFFFFFFF, 2);
    fan.Render(renderer);
    const int want[] = {0, 3, 1, 1, 3, 2, 2, 3, 4};
    ASSERT_EQ(fan.GetIndices().Count(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(fan.GetIndices()[i], want[i]) << i;
}

TEST_F(RibbonTest, PointsBlendAndWriteColourUVAndOpacity) {
    Ribbon r;
    r.SetVertexBuffer(&buffer);
    AnimationData a;
    a.u = 0.5f;
    a.v = 0.25f;
    a.du = 0.25f;
    a.dv = 0.5f;
    a.framesX = 2;
    a.framesY = 2;
    r.SetAnimation(a);
    r.SetFrame(3);  // column 1, row 1
    Nox::Transform t;
    t.SetPos(Vector3(100, 0, 0));
    r.SetTransform(t);
    r.SetOpacity(0.5f);
    r.SetColor(0xFF00FF00);  // kept, not drawn
    r.AddNode(Vector3(0, 0, 0), Vector3(10, 0, 0), Vector2(0, 0), Vector2(1, 0), 0xFF112233, 0x80332211, 3);
    r.AddNode(Vector3(5, 5, 0), Vector3(9, 9, 0), Vector2(0, 1), Vector2(1, 1), 0xFF0000FF, 0xFF0000FF, 1);
    r.Render(renderer);
    ASSERT_TRUE(r.GetRange().IsValid());
    const VertexBufferMap& m = r.GetRange();

    EXPECT_FLOAT_EQ(V(m, 1).x, 105.0f);  // midpoint, then the transform
    // Each frame is du by dv in size, so column 1, row 1 starts at u = 0.5 + 0.25 = 0.75 and v =
    // 0.25 + 0.5 = 0.75. The middle point adds half a frame's width.
    EXPECT_FLOAT_EQ(V(m, 1).u, 0.75f + 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(V(m, 0).v, 0.75f);
    // Red and blue swap into bytes R, G, B, A; alpha (127 * a) >> 8.
    EXPECT_EQ(V(m, 0).color, 0x7E332211u);  // (127 * 255) >> 8 = 126
    EXPECT_EQ(V(m, 2).color >> 24, unsigned((127 * 0x80) >> 8));
    // A one-point section sits at a with colour a.
    EXPECT_FLOAT_EQ(V(m, 3).x, 105.0f);
    EXPECT_FLOAT_EQ(V(m, 3).y, 5.0f);
    EXPECT_EQ(V(m, 3).color & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(r.GetColor(), 0xFF00FF00u);
}

TEST_F(RibbonTest, GrowingRibbonTakesALargerRangeAndClearKeepsStorage) {
    Ribbon r;
    r.SetVertexBuffer(&buffer);
    r.AddNode(Vector3(), Vector3(1, 0, 0), Vector2(), Vector2(), 2);
    r.AddNode(Vector3(0, 1, 0), Vector3(1, 1, 0), Vector2(), Vector2(), 2);
    r.Render(renderer);
    ASSERT_EQ(r.GetRange().count, 4);
    // The third section brings the ribbon to 6 points, two more than the range mapped by the first
    // Render.
    r.AddNode(Vector3(0, 2, 0), Vector3(1, 2, 0), Vector2(), Vector2(), 2);
    r.Render(renderer);
    // More points than the range holds must not write past it.
    EXPECT_GE(r.GetRange().count, 6);

    r.ClearNodes();
    EXPECT_EQ(r.GetNodeCount(), 0);
    EXPECT_EQ(r.GetPointCount(), 0);

    buffer.Reset();  // the per-frame reset: a new range is mapped
    r.AddNode(Vector3(), Vector3(1, 0, 0), Vector2(), Vector2(), 2);
    r.AddNode(Vector3(0, 1, 0), Vector3(1, 1, 0), Vector2(), Vector2(), 2);
    r.Render(renderer);
    EXPECT_TRUE(r.GetRange().IsValid());
    EXPECT_EQ(r.GetRange().start, 0);
}

TEST_F(RibbonTest, RingSectorEndsWithASpokeCutAtTheEndAngle) {
    RingView ring;
    ring.SetVertexBuffer(&buffer);
    ring.SetRadii(50, 100);
    ring.SetSegments(8, 2);
    const float pi = float(M_PI);
    // Eight segments put a spoke every pi / 4. Half a circle needs 5, both ends included. An end
    // at 2.5 segments gives spokes at 0, 1, 2 and the cut at 2.5, so 4 spokes, the last with
    // parameter 2.5 / 8.
    const struct {
        float end;
        int spokes;
        float lastParam;
    } cases[] = {{pi, 5, 0.5f}, {2 * pi, 9, 1.0f}, {pi / 4 * 2.5f, 4, 2.5f / 8}};
    for (const auto& c : cases) {
        ring.SetAngle(0, c.end);
        ring.BuildSpokes();
        ASSERT_EQ(ring.GetSpokeCount(), c.spokes) << c.end;
        EXPECT_NEAR(ring.GetSpokeParams()[c.spokes - 1], c.lastParam, 1e-4f) << c.end;
        // The cut spoke lies on the end angle's ray.
        Vector3 last = ring.GetOuter()[c.spokes - 1];
        // Screen y points down, so it is negated to get the angle back. Passing the end angle
        // through atan2 wraps it the same way, so 2 * pi compares as about 0.
        EXPECT_NEAR(std::atan2(-last.y, last.x), std::atan2(std::sin(c.end), std::cos(c.end)), 1e-3f) << c.end;
    }
    EXPECT_NEAR(ring.GetInner()[1].x, 50 * std::cos(pi / 4), 1e-3f);
    EXPECT_NEAR(ring.GetInner()[1].y, -50 * std::sin(pi / 4), 1e-3f);

    ring.SetAngle(0, pi);
    // Render has to pick up the new end angle by itself, as BuildSpokes is not called here. The 4
    // spokes left from the last case would give 12 triangles, not 16.
    ring.Render(renderer);
    ASSERT_EQ(renderer.GetBatchCount(), 1);
    EXPECT_EQ(renderer.GetBatch(0).primitiveCount, 2 * 2 * 4);  // (3 - 1) x (5 - 1) cells
    // Row 0 on the outer edge, the last row on the inner one.
    const VertexBufferMap& m = ring.GetRange();
    EXPECT_NEAR(V(m, 0).x, 100.0f, 1e-3f);
    // Vertices run down one spoke before the next starts: with 3 rows, vertex 2 is the inner end
    // of spoke 0.
    EXPECT_NEAR(V(m, 2).x, 50.0f, 1e-3f);
}

TEST_F(RibbonTest, RingRowsBlendColourAndOpacity) {
    RingView ring;
    ring.SetSegments(4, 2);
    ASSERT_EQ(ring.GetRowOpacity().Count(), 3);
    // The inner value comes first and the outer second, while row 0 is the outer edge, so the rows
    // read 0, 0.5, 1.
    ring.SetOpacity(1.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(ring.GetRowOpacity()[0], 0.0f);
    EXPECT_FLOAT_EQ(ring.GetRowOpacity()[1], 0.5f);
    EXPECT_FLOAT_EQ(ring.GetRowOpacity()[2], 1.0f);
    // The third argument bends the blend: the middle row is 0.5 squared, or 0.25, of the way from
    // the inner 1 to the outer 0, which gives 0.75.
    ring.SetOpacity(1.0f, 0.0f, 2.0f);
    EXPECT_FLOAT_EQ(ring.GetRowOpacity()[1], 0.75f);
    ring.SetColor(0xFFFFFFFF, 0xFF000000, 1.0f);
    EXPECT_EQ(ring.GetRowColor()[0], 0xFF000000u);
    EXPECT_EQ(ring.GetRowColor()[2], 0xFFFFFFFFu);
    ring.SetOpacity(1, 0.25f);
    ring.SetOpacity(7, 0.25f);  // no such row
    EXPECT_FLOAT_EQ(ring.GetRowOpacity()[1], 0.25f);
    // Changing the segments discards what was set per row, such as the 0.25 in row 1, so colours
    // and opacities have to be set after it.
    ring.SetSegments(4, 3);  // rows back to opaque white
    EXPECT_EQ(ring.GetRowOpacity().Count(), 4);
    EXPECT_FLOAT_EQ(ring.GetRowOpacity()[1], 1.0f);
    EXPECT_EQ(ring.GetRowColor()[0], 0xFFFFFFFFu);
}

}  // namespace
