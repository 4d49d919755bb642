// One frame through one renderer: a sprite, a nine-slice panel, a two-line
// text box and a lit cube, checked at a few known pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/memory_stream.h"
#include "graphics/box9.h"
#include "graphics/font.h"
#include "graphics/font_descriptor.h"
#include "graphics/graphics.h"
#include "graphics/mesh.h"
#include "graphics/model.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"
#include "graphics/text_box.h"
#include "graphics/texture.h"
#include "graphics/vertex_traits.h"
#include "platform/host/gl_program.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/test_font.h"

namespace {

class PictureTest : public GraphicsDeviceTest {};

}  // namespace

TEST_F(PictureTest, SpritePanelTextAndLitCube) {
    const int w = gl->Width(), h = gl->Height();
    VertexBuffer* flat = SpriteBuffer(1024);
    VertexBuffer* lit = MeshBuffer(1024);
    Texture* red = SolidTexture(255, 0, 0);
    Texture* green = SolidTexture(0, 255, 0);
    Texture* white = SolidTexture(255, 255, 255);
    test::UniformFont block;
    block.ascent = 12;
    block.lineSpacing = 20;
    block.glyphWidth = 8;
    block.glyphHeight = 12;
    block.u1 = block.v1 = 1;
    BitMapFont* font = test::MakeUniformFont(white, block);

    Renderer r(Renderer::kCaptureIndices);
    Nox::Transform proj;
    testgl::OrthoPixels(w, h, proj.m);
    r.SetTransform(TT_PROJECTION, proj);
    r.SetTransform(TT_VIEW, Nox::Transform());
    r.SetDepthTest(DT_OFF);

    // A red sprite in the top-left quarter.
    Sprite sprite;
    AnimationData whole(red);
    whole.du = whole.dv = 1;
    whole.width = w / 4;
    whole.height = h / 4;
    sprite.SetVertexBuffer(flat);
    sprite.SetAnimation(whole);
    sprite.SetShader(SHADER_TEXTURE);
    sprite.Render(r);

    // A green panel in the top-right quarter (corners of 2 px, no margin).
    AnimationData panelFrame(green);
    panelFrame.du = panelFrame.dv = 1;
    panelFrame.width = panelFrame.height = 8;
    Box9 panel;
    panel.Initialize(flat, panelFrame, 2, 2, 0);
    panel.SetSize(Vector2(float(w / 4), float(h / 4)));
    panel.SetPos(Vector3(float(w / 2), 0, 0));
    panel.Render(r);

    // Two lines of white blocks in the bottom-left quarter.
    TextBox text(font, TF_LEFT | TF_TOP | TF_MULTILINE);
    text.SetVertexBuffer(flat);
    text.SetBounds(0, h / 2, w / 2, h / 2);
    text.SetText(L"AB\nCD");
    text.Render(r);
    EXPECT_EQ(text.GetLineCount(), 2);

    // A lit white cube in the bottom-right quarter, light in front of it.
    Nox::Model cube;
    Nox::CreateCube(float(w / 8), cube);
    Nox::Mesh mesh;
    mesh.CopyMeshData(&cube.GetMeshData());
    mesh.SetVertexBuffer(lit);
    AnimationData cubeFrame(white);
    cubeFrame.du = cubeFrame.dv = 1;
    mesh.SetAnimation(cubeFrame);
    mesh.SetShader(SHADER_TEXTURE_LIT);
    mesh.SetPos(Vector3(float(w * 3 / 4), float(h * 3 / 4), 0));
    r.GetUniformData().SetUniform("u_lightPos", Vector3(float(w * 3 / 4), float(h * 3 / 4), -500));
    r.GetUniformData().SetUniform("u_lightAmbient", Vector3(0.2f, 0.2f, 0.2f));
    r.GetUniformData().SetUniform("u_lightDiffuse", Vector3(0.8f, 0.8f, 0.8f));
    r.GetUniformData().SetUniform("u_lightRange", Vector2(2000, 4000));
    mesh.Render(r);

    testgl::Clear(0, 0, 0, 1);
    r.Render();
    r.Clear();

    EXPECT_PIXEL_NEAR(w / 8, h / 8, (testgl::Rgba{255, 0, 0, 255}), 2);
    EXPECT_PIXEL_NEAR(w / 2 + w / 8, h / 8, (testgl::Rgba{0, 255, 0, 255}), 2);
    EXPECT_PIXEL_NEAR(3, h / 2 + 4, (testgl::Rgba{255, 255, 255, 255}), 2);        // "A"
    EXPECT_PIXEL_NEAR(3, h / 2 + 20 + 4, (testgl::Rgba{255, 255, 255, 255}), 2);   // "C" on line 2
    EXPECT_PIXEL_NEAR(9, h / 2 + 4, (testgl::Rgba{0, 0, 0, 255}), 2);              // gap between glyphs
    testgl::Rgba face = testgl::Pixel(w * 3 / 4, h * 3 / 4);
    EXPECT_GT(face.r, 150);  // the face toward the light is lit
    EXPECT_EQ(face.r, face.g);
    EXPECT_PIXEL_NEAR(w - 2, h - 2, (testgl::Rgba{0, 0, 0, 255}), 2);              // nothing in the corner

    delete font;
    delete red;
    delete green;
    delete white;
}

// As the skin carousel draws: a child mesh under a turned parent, through a
// turned view. A point takes the child's own transform first, then the
// parent's, then the view's, whether the mesh is moved on the CPU (a stream
// buffer) or by the device (a static one).
TEST_F(PictureTest, ChildUnderATurnedParentThroughATurnedView) {
    const int w = gl->Width(), h = gl->Height();
    Texture* red = SolidTexture(255, 0, 0);
    AnimationData whole(red);
    whole.du = whole.dv = 1;

    // A 6 x 6 square about its origin, both windings.
    Nox::Model square;
    BuildInlineModel(L"-3 -3 0  3 -3 0  3 3 0  -3 3 0", L"0 0  1 0  1 1  0 1", L"0 1 2 0 2 3 0 2 1 0 3 2", square);
    square.CalcMeshData();

    // A quarter turn (x, y) -> (y, -x) about the frame's centre.
    Nox::Transform view;
    view.RotateZ(0.5f * 3.14159265f);
    view.SetPos(Vector3(0.5f * w - 0.5f * h, 0.5f * h + 0.5f * w, 0));

    for (BUFFERUSAGE usage : {BU_STREAM, BU_STATIC}) {
        SCOPED_TRACE(testing::Message() << "usage " << usage);
        VertexTraits traits;
        MeshVertexTraits::GetTraits(traits);
        VertexBuffer* vb = device->CreateVertexBuffer(64, traits, usage, BP_DEFAULT);
        Nox::Mesh parent, child;
        Nox::Transform turned;
        turned.RotateZ(0.5f * 3.14159265f);
        turned.SetPos(Vector3(40, 30, 0));
        parent.SetTransform(turned);
        child.SetVertexBuffer(vb);
        child.SetMeshData(&square.GetMeshData());
        child.SetAnimation(whole);
        child.SetShader(SHADER_TEXTURE);
        child.SetPos(Vector3(10, 0, 0));
        parent.AddChild(&child);

        Renderer r(Renderer::kCaptureIndices);
        Nox::Transform proj;
        testgl::OrthoPixels(w, h, proj.m);
        r.SetTransform(TT_PROJECTION, proj);
        r.SetTransform(TT_VIEW, view);
        r.SetDepthTest(DT_OFF);
        parent.Render(r);
        testgl::Clear(0, 0, 0, 1);
        r.Render();

        // (10, 0) turned by the parent is (0, -10), at (40, 30) that is
        // (40, 20), and the view turns it to (20, 24).
        EXPECT_PIXEL_NEAR(20, 24, (testgl::Rgba{255, 0, 0, 255}), 2);
        EXPECT_PIXEL_NEAR(30, 14, (testgl::Rgba{0, 0, 0, 255}), 2);  // parent's first, then the child's
        EXPECT_PIXEL_NEAR(40, 20, (testgl::Rgba{0, 0, 0, 255}), 2);  // no view
        EXPECT_PIXEL_NEAR(44, 40, (testgl::Rgba{0, 0, 0, 255}), 2);  // view turned the other way
    }
    delete red;
}
