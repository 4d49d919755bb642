// Sprites, mesh nodes, nine-slice panels and text boxes writing their vertices
// and primitives through a real device (headless).
#include <gtest/gtest.h>

#include <type_traits>

#include "foundation/memory_stream.h"
#include "graphics/box9.h"
#include "graphics/font.h"
#include "graphics/font_descriptor.h"
#include "graphics/graphics.h"
#include "graphics/mesh.h"
#include "graphics/renderer.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "graphics/vertex_traits.h"
#include "platform/host/gl_program.h"
#include "tests/graphics/fake_texture.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/test_font.h"

namespace {

class DrawablesTest : public GraphicsDeviceTest {
protected:
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        if (IsSkipped()) return;
        sprites = SpriteBuffer(64);
        meshes = MeshBuffer(256);
        renderer = new Renderer(4096);
    }
    void TearDown() override {
        delete renderer;
        GraphicsDeviceTest::TearDown();
    }

    template <typename V>
    V Vert(const VertexBufferMap& range, int i) {
        VertexBufferMap copy = range;
        return copy.Iterate<V>()[i];
    }

    VertexBuffer* sprites = nullptr;
    VertexBuffer* meshes = nullptr;
    Renderer* renderer = nullptr;
    FakeTexture texture{512, 256};
};

AnimationData Sheet(ITexture* t) {
    AnimationData a;
    a.texture = t;
    a.u = 0.0f;
    a.v = 0.0f;
    a.du = 0.25f;
    a.dv = 0.5f;
    a.width = 64;
    a.height = 32;
    a.frames = 8;
    a.framesX = 4;
    a.framesY = 2;
    return a;
}

}  // namespace

TEST_F(DrawablesTest, SpriteCornersFramesFlipsAndHiding) {
    Sprite s;
    s.SetVertexBuffer(sprites);
    s.SetAnimation(Sheet(&texture));
    s.Render(*renderer);
    EXPECT_EQ(renderer->GetBatchCount(), 0);  // shader 0 hides a new sprite

    s.SetShader(SHADER_TEXTURE);
    s.SetFrame(5);  // column 1, row 1
    s.SetOrigin(Vector2(0.5f, 0.5f));
    s.SetPos(Vector3(100, 50, 0));
    s.SetColor(0x112233);
    s.SetOpacity(0.5f);
    s.Render(*renderer);
    ASSERT_EQ(renderer->GetBatchCount(), 1);
    EXPECT_EQ(renderer->GetBatch(0).primitiveCount, 2);
    Sprite::Vertex tl = Vert<Sprite::Vertex>(s.GetRange(), 0);
    Sprite::Vertex br = Vert<Sprite::Vertex>(s.GetRange(), 3);
    EXPECT_FLOAT_EQ(tl.x, 100 - 32);
    EXPECT_FLOAT_EQ(tl.y, 50 - 16);
    EXPECT_FLOAT_EQ(br.x, 100 + 32);
    EXPECT_FLOAT_EQ(br.y, 50 + 16);
    EXPECT_FLOAT_EQ(tl.u, 0.25f);
    EXPECT_FLOAT_EQ(tl.v, 0.5f);
    EXPECT_FLOAT_EQ(br.u, 0.5f);
    EXPECT_FLOAT_EQ(br.v, 1.0f);
    EXPECT_EQ(tl.color, 0x7F332211u);  // bytes 11 22 33 7F

    s.SetFrame(9);  // wraps to column 1, row 0
    s.SetFlipX(true);
    s.Render(*renderer);
    tl = Vert<Sprite::Vertex>(s.GetRange(), 0);
    Sprite::Vertex tr = Vert<Sprite::Vertex>(s.GetRange(), 1);
    EXPECT_FLOAT_EQ(tl.u, 0.5f);  // left corners take u + du
    EXPECT_FLOAT_EQ(tr.u, 0.25f);
    EXPECT_FLOAT_EQ(tl.v, 0.0f);

    // Setting the same buffer keeps the range; a reset makes the sprite take a new one.
    int start = s.GetRange().start;
    s.SetVertexBuffer(sprites);
    EXPECT_TRUE(s.GetRange().IsValid());
    sprites->Reset();
    EXPECT_FALSE(s.GetRange().IsValid());
    s.Render(*renderer);
    EXPECT_TRUE(s.GetRange().IsValid());
    (void)start;
}

TEST_F(DrawablesTest, SpriteWithoutRoomDrawsNothingAndRetries) {
    Sprite many[17];
    renderer->Clear();
    for (Sprite& s : many) {
        s.SetVertexBuffer(sprites);
        s.SetAnimation(Sheet(&texture));
        s.SetShader(SHADER_TEXTURE);
        s.Render(*renderer);
    }
    // Those that found room drew; the last found none, added nothing and stays dirty.
    int placed = 0;
    for (const Sprite& s : many) placed += s.GetRange().IsValid() ? 1 : 0;
    EXPECT_GE(placed, 15);
    EXPECT_LT(placed, 17);
    EXPECT_EQ(renderer->GetPrimitiveCount(), 2 * placed);
    EXPECT_TRUE(many[16].IsDirty());
    EXPECT_FALSE(many[16].GetRange().IsValid());
}

TEST_F(DrawablesTest, MeshWritesTransformedVerticesAndChildren) {
    Nox::MeshData quad;
    const Vector3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        Nox::MeshVertex v;
        v.pos = corners[i];
        v.normal = i == 3 ? Vector3(0, 0, 0) : Vector3(0, 0, -2);
        v.uv = Vector2(0.1f * float(i), 0);
        v.color = 0xFF336699;
        quad.vertices.Push(v);
    }
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    for (int i : idx) quad.indices.Push(i);

    Nox::Mesh mesh;
    mesh.SetMeshData(&quad);
    mesh.SetShader(SHADER_TEXTURE);
    mesh.Render(*renderer);  // no buffer: nothing, no range
    EXPECT_EQ(renderer->GetBatchCount(), 0);
    EXPECT_FALSE(mesh.GetRange().IsValid());

    mesh.SetVertexBuffer(meshes);
    mesh.SetAnimation(Sheet(&texture));
    mesh.SetFrame(5);
    mesh.SetOpacity(0.5f);
    mesh.SetPos(Vector3(10, 20, 0));
    Nox::Mesh child = mesh;
    child.SetPos(Vector3(1, 0, 0));
    child.SetOpacity(1.0f);
    child.SetScale(Vector3(1, 1, 1));
    mesh.SetScale(Vector3(2, 2, 2));
    mesh.AddChild(&child);
    mesh.Render(*renderer);

    Nox::Mesh::VertexN v1 = Vert<Nox::Mesh::VertexN>(mesh.GetRange(), 1);
    EXPECT_FLOAT_EQ(v1.x, 12);  // (1, 0) scaled by 2, then moved
    EXPECT_FLOAT_EQ(v1.y, 20);
    EXPECT_FLOAT_EQ(v1.u, 0.1f + 0.25f);  // frame 5 of 4 x 2: second row, second cell
    EXPECT_FLOAT_EQ(v1.v, 0.5f);
    EXPECT_EQ(v1.color, 0x7F996633u);  // half alpha, channels kept, bytes R G B A
    EXPECT_FLOAT_EQ(v1.nz, -1.0f);     // turned and normalised
    Nox::Mesh::VertexN v3 = Vert<Nox::Mesh::VertexN>(mesh.GetRange(), 3);
    EXPECT_FLOAT_EQ(v3.nx, 0);  // a zero normal stays zero
    EXPECT_FLOAT_EQ(v3.nz, 0);

    // The child: own transform first, then the parent's (scale 2, opacity 0.5).
    Nox::Mesh::VertexN c0 = Vert<Nox::Mesh::VertexN>(child.GetRange(), 0);
    EXPECT_FLOAT_EQ(c0.x, 10 + 1);
    Nox::Mesh::VertexN c3 = Vert<Nox::Mesh::VertexN>(child.GetRange(), 3);
    EXPECT_FLOAT_EQ(c3.x, 10 + 1 + 2);
    EXPECT_FLOAT_EQ(c3.y, 20 + 2);
    EXPECT_EQ(c3.color >> 24, 0x7Fu);
    EXPECT_EQ(renderer->GetPrimitiveCount(), 4);
}

// A panel's mesh node draws the panel's own mesh data; a copied panel would
// draw (and dangle on) the source's.
static_assert(!std::is_copy_constructible<Box9>::value && !std::is_copy_assignable<Box9>::value,
              "panels are not copied");

TEST_F(DrawablesTest, MissionPanelColumnsAndRows) {
    AnimationData frame;
    frame.texture = &texture;
    frame.du = 1;
    frame.dv = 1;
    frame.width = 40;
    frame.height = 40;
    Box9 panel;
    panel.Initialize(sprites, frame, 20, 20, 9);
    ASSERT_EQ(panel.GetPanelData().GetVertexCount(), 16);
    EXPECT_EQ(panel.GetPanelData().GetIndexCount(), 54);
    panel.SetSize(Vector2(300, 100));
    const float xs[4] = {-9, 11, 289, 309}, ys[4] = {-9, 11, 89, 109};
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(panel.GetPanelData().vertices[i].pos.x, xs[i % 4]) << i;
        EXPECT_FLOAT_EQ(panel.GetPanelData().vertices[i].pos.y, ys[i / 4]) << i;
    }
    // Inner texture lines at the corner size over the frame's pixel size.
    EXPECT_FLOAT_EQ(panel.GetPanelData().vertices[5].uv.x, 0.5f);
    panel.SetFlipX(true);
    EXPECT_FLOAT_EQ(panel.GetPanelData().vertices[0].uv.x, 1.0f);
    panel.Render(*renderer);
    EXPECT_EQ(renderer->GetPrimitiveCount(), 18);
}

TEST_F(DrawablesTest, TextBoxPlacesColoursAndScalesGlyphs) {
    BitMapFont* font = test::MakeUniformFont(&texture);
    TextBox box(font, TF_CENTER | TF_MIDDLE);
    box.SetVertexBuffer(sprites);
    box.SetBounds(0, 0, 100, 40);
    box.SetText(L"abc d");
    box.SetTextColor(0xFFFF0000);
    box.SetFade(0.5f);
    box.Render(*renderer);
    EXPECT_EQ(box.GetGlyphQuadCount(), 4);  // the space makes no quad
    EXPECT_EQ(box.GetTextWidth(), 50);
    EXPECT_EQ(box.GetTextHeight(), 20);
    EXPECT_EQ(renderer->GetBatchCount(), 1);
    EXPECT_EQ(renderer->GetPrimitiveCount(), 8);

    Nox::Array<Vector3> pos;
    box.GetGlyphPosList(pos);
    ASSERT_EQ(pos.count, 5);
    EXPECT_FLOAT_EQ(pos[0].x, 25);  // (100 - 50) / 2
    EXPECT_FLOAT_EQ(pos[1].x, 35);
    EXPECT_FLOAT_EQ(pos[0].y, 12);  // top int((40 - 16) / 2) = 12, baseline 28, glyph top 28 - 16
    TextBox::Vertex v = Vert<TextBox::Vertex>(box.GetRange(2), 0);
    EXPECT_EQ(v.color, 0x7F0000FFu);  // bytes FF 00 00 7F: the colour's top byte has no effect

    // Scale 2 doubles around the centre of a centred box.
    box.SetScale(2);
    renderer->Clear();
    box.Render(*renderer);
    v = Vert<TextBox::Vertex>(box.GetRange(2), 0);
    EXPECT_FLOAT_EQ(v.x, 50 + 2 * (25 - 50));

    // Two boxes with the same font, state and buffer fall into one batch.
    TextBox other(box);
    other.SetPos(Vector3(0, 100, 0));
    other.Render(*renderer);
    EXPECT_EQ(renderer->GetBatchCount(), 1);
    delete font;
}

// The box scale works around the alignment anchor: the box's centre across
// for centred text, and down the box its top for top-aligned text, its
// middle for middle- and bottom-aligned text (banners and hit labels).
TEST_F(DrawablesTest, ScaledTextGrowsAroundItsAlignmentAnchor) {
    BitMapFont* font = test::MakeUniformFont(&texture);
    const struct {
        unsigned format;
        float anchorX, anchorY;  // in the box (0, 0, 100, 40)
        float top;               // glyph top at scale 1
    } cases[] = {
        {TF_CENTER | TF_TOP, 50, 0, 0},
        {TF_CENTER | TF_MIDDLE, 50, 20, 12},  // top int((40 - 16) / 2), then ascent - 16
        {TF_CENTER | TF_BOTTOM, 50, 20, 24},  // top int(40 - 16)
        {TF_LEFT | TF_MIDDLE, 0, 20, 12},
        {TF_RIGHT | TF_BOTTOM, 100, 20, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format);
        TextBox box(font, c.format);
        box.SetVertexBuffer(sprites);
        box.SetBounds(0, 0, 100, 40);
        box.SetText(L"ab");  // 20 wide, 20 high glyphs
        const float left = c.format & TF_CENTER ? 40 : (c.format & TF_RIGHT ? 80 : 0);
        for (float scale : {1.0f, 2.0f, 0.5f}) {
            box.SetScale(scale);
            sprites->Reset();
            renderer->Clear();
            box.Render(*renderer);
            ASSERT_EQ(box.GetGlyphQuadCount(), 2);
            const TextBox::Vertex topLeft = Vert<TextBox::Vertex>(box.GetRange(2), 0);
            const TextBox::Vertex bottomRight = Vert<TextBox::Vertex>(box.GetRange(2), 7);
            EXPECT_FLOAT_EQ(topLeft.x, c.anchorX + scale * (left - c.anchorX)) << "scale " << scale;
            EXPECT_FLOAT_EQ(topLeft.y, c.anchorY + scale * (c.top - c.anchorY)) << "scale " << scale;
            EXPECT_FLOAT_EQ(bottomRight.x, c.anchorX + scale * (left + 20 - c.anchorX)) << "scale " << scale;
            EXPECT_FLOAT_EQ(bottomRight.y, c.anchorY + scale * (c.top + 20 - c.anchorY)) << "scale " << scale;
        }
    }
    delete font;
}

// Each glyph quad starts at the pen plus the glyph's own x offset, rounded
// half away from zero to a whole pixel; the pen itself moves by the advance.
TEST_F(DrawablesTest, GlyphsSitAtTheirXOffsetsFromThePen) {
    const float offsets[] = {3.0f, -2.5f, 1.6f, -0.4f};
    test::UniformFont spec;
    spec.offsetChars = "abcd";
    spec.xOffsets = offsets;
    BitMapFont* font = test::MakeUniformFont(&texture, spec);
    TextBox box(font, TF_LEFT | TF_TOP);
    box.SetVertexBuffer(sprites);
    box.SetBounds(0, 0, 200, 40);
    box.SetText(L"abcde");
    box.Render(*renderer);
    ASSERT_EQ(box.GetGlyphQuadCount(), 5);
    // Pens 0, 10, 20, 30, 40: 3, 7.5, 21.6, 29.6 and 40 round to 3, 8, 22, 30 and 40.
    const float lefts[] = {3, 8, 22, 30, 40};
    Nox::Array<Vector3> pos;
    box.GetGlyphPosList(pos);
    ASSERT_EQ(pos.count, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(Vert<TextBox::Vertex>(box.GetRange(2), 4 * i).x, lefts[i]) << i;
        EXPECT_FLOAT_EQ(Vert<TextBox::Vertex>(box.GetRange(2), 4 * i + 1).x, lefts[i] + 10) << i;
        EXPECT_FLOAT_EQ(pos[i].x, lefts[i]) << i;
    }
    // The offsets move glyphs, not the measure of the text.
    EXPECT_EQ(box.GetTextWidth(), 50);

    // Centred, the pen runs from the box's middle (100): -25, -15, -5, 5, 15,
    // so the same offsets round away from zero on both sides of it.
    box.SetFormat(TF_CENTER | TF_TOP);
    sprites->Reset();
    renderer->Clear();
    box.Render(*renderer);
    const float centred[] = {78, 82, 97, 105, 115};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Vert<TextBox::Vertex>(box.GetRange(2), 4 * i).x, centred[i]) << i;
    delete font;
}

TEST_F(DrawablesTest, JustifiedLinesStretchOnlyWhenFullEnough) {
    BitMapFont* font = test::MakeUniformFont(&texture);
    TextBox box(font, TF_JUSTIFY | TF_TOP);
    box.SetVertexBuffer(sprites);
    box.SetText(L"ab cd");  // 50 wide
    Nox::Array<Vector3> pos;
    box.SetBounds(0, 0, 62, 40);  // 80 %: stretched
    box.GetGlyphPosList(pos);
    EXPECT_FLOAT_EQ(pos[3].x, 30 + 12);
    box.SetBounds(0, 0, 71, 40);  // 70 %: left-aligned
    box.GetGlyphPosList(pos);
    EXPECT_FLOAT_EQ(pos[3].x, 30);
    delete font;
}

TEST_F(DrawablesTest, CaretSitsAtItsCharacterInAlignedLines) {
    BitMapFont* font = test::MakeUniformFont(&texture);
    const struct {
        unsigned format;
        float lineStart;  // of "abc", 30 wide, in a box 100 wide at x 0
    } cases[] = {{TF_LEFT | TF_TOP, 0}, {TF_CENTER | TF_TOP, 35}, {TF_RIGHT | TF_TOP, 70}};
    for (const auto& c : cases) {
        TextBox box(font, c.format);
        box.SetVertexBuffer(sprites);
        box.SetBounds(0, 0, 100, 40);
        box.SetText(L"abc");
        box.ShowCaret(true);
        box.SetCaretPos(1);
        box.ClearHighlight();
        sprites->Reset();
        renderer->Clear();
        box.Render(*renderer);
        // The caret quad follows the highlight quads (none here); 2 wide.
        TextBox::Vertex left = Vert<TextBox::Vertex>(box.GetRange(1), 0);
        TextBox::Vertex right = Vert<TextBox::Vertex>(box.GetRange(1), 1);
        EXPECT_FLOAT_EQ(left.x, c.lineStart + 10 - 1) << c.format;
        EXPECT_FLOAT_EQ(right.x, c.lineStart + 10 + 1) << c.format;
    }
    delete font;
}

TEST_F(DrawablesTest, GlyphPositionsCoverSpacesAndStayInsideTheText) {
    BitMapFont* font = test::MakeUniformFont(&texture);
    TextBox box(font, TF_LEFT | TF_TOP);
    box.SetBounds(50, 0, 200, 40);
    box.SetText(L"ab cd");
    Nox::Array<Vector3> pos;
    box.GetGlyphPosList(pos);
    ASSERT_EQ(pos.count, 5);
    EXPECT_FLOAT_EQ(pos[2].x, 70);  // the space has its place between b and c
    Nox::TRect<float> bounds;
    box.GetTextBounds(0, 5, bounds);
    EXPECT_FLOAT_EQ(bounds.x, 50);
    EXPECT_FLOAT_EQ(bounds.y, 0);
    EXPECT_FLOAT_EQ(bounds.width, 51);

    // An ellipsis draws "..." in place of the tail; the dots are no
    // characters of the text, so nothing is placed past its end.
    box.SetBounds(50, 0, 75, 40);  // "abcde" is 50 wide, "..." 30: cut before e
    box.SetText(L"abcde");
    box.EnableEllipses(true);
    pos.RemoveAll();
    pos.Push(Vector3(7, 7, 7), 7);  // canaries right behind the five places
    pos.RemoveAll();
    box.GetGlyphPosList(pos);
    ASSERT_EQ(pos.count, 5);
    EXPECT_FLOAT_EQ(pos[0].x, 50);
    EXPECT_FLOAT_EQ(pos[3].x, 80);
    EXPECT_FLOAT_EQ(pos[4].x, 0);  // cut away: not drawn
    EXPECT_FLOAT_EQ(pos.data[5].x, 7);
    EXPECT_FLOAT_EQ(pos.data[6].x, 7);
    delete font;
}
