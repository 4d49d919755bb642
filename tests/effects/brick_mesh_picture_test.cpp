// A brick drawn through a real device: its lit mesh where it stands and its
// shadow spread on the floor round it.
#include <gtest/gtest.h>

#include "effects/brick_skin.h"
#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "graphics/surface.h"
#include "graphics/texture.h"
#include "shell/game_globals.h"
#include "shell/shared_buffers.h"
#include "tests/support/graphics_fixture.h"

namespace {

AnimationData Whole(ITexture* t, int w, int h) {
    AnimationData a(t);
    a.du = a.dv = 1;
    a.width = w;
    a.height = h;
    a.frames = a.framesX = a.framesY = 1;
    return a;
}

class BrickMeshPicture : public GraphicsDeviceTest {};

TEST_F(BrickMeshPicture, BrickStandsLitOverItsShadow) {
    const int w = gl->Width(), h = gl->Height();
    gBrickW = 16;
    gBrickH = 16;
    VB::pMeshVB = MeshBuffer(1024);
    VertexBuffer* flat = SpriteBuffer(256);
    Texture* red = SolidTexture(255, 40, 40);
    Texture* white = SolidTexture(255, 255, 255);
    Texture* dark = SolidTexture(0, 0, 0);

    BrickSkin skin;
    Nox::CreateCube(16, skin.baseModel);
    skin.meshModel = skin.baseModel;
    skin.skinAnim = Whole(red, 8, 8);
    skin.glowAnim = skin.skinAnim;
    skin.material = MATERIAL_BRICK;
    skin.shadowFrame = 0;
    skin.InitMesh();

    BrickMesh brick;
    brick.Initialize(flat);
    brick.shadowAnim = Whole(white, 64, 32);
    brick.normalTex = dark;
    brick.SetSkin(skin);
    brick.SetFloor(Vector3(0, 0, 0), Vector3(0, 0, -1));
    // Half a brick height above the floor: the shadow at 0.75 strength, 1.5 times its size.
    brick.SetPos(Vector3(float(w / 2), float(h / 2), -8));

    Renderer r(Renderer::kCaptureIndices);
    Nox::Transform proj;
    testgl::OrthoPixels(w, h, proj.m);
    r.SetTransform(TT_PROJECTION, proj);
    r.SetTransform(TT_VIEW, Nox::Transform());
    r.GetUniformData().SetUniform("u_lightPos", Vector3(float(w / 2), float(h / 2), -500));
    r.GetUniformData().SetUniform("u_lightAmbient", Vector3(0.3f, 0.3f, 0.3f));
    r.GetUniformData().SetUniform("u_lightDiffuse", Vector3(0.7f, 0.7f, 0.7f));
    r.GetUniformData().SetUniform("u_lightRange", Vector2(2000, 4000));
    r.SetDepthTest(DT_OFF);
    brick.Render(r);
    EXPECT_EQ(r.GetDepthTest(), DT_OFF);

    testgl::Clear(0.5f, 0.5f, 0.5f, 1);
    r.Render();
    r.Clear();

    testgl::Rgba face = testgl::Pixel(w / 2, h / 2);
    EXPECT_GT(face.r, 120);
    EXPECT_LT(face.g, face.r / 2);  // the red skin, not the shadow over it
    testgl::Rgba shade = testgl::Pixel(w / 2 + 20, h / 2);
    EXPECT_LT(shade.r, 60);  // grey darkened to a quarter
    EXPECT_NEAR(shade.r, shade.b, 3);
    EXPECT_PIXEL_NEAR(2, 2, (testgl::Rgba{127, 127, 127, 255}), 3);  // beyond the shadow

    delete red;
    delete white;
    delete dark;
    VB::pMeshVB = nullptr;
}

}  // namespace
