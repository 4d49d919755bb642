// Board effects drawn headless through the real device: the column alarm
// glows red at the bottom and stays inside its column, and a banner drawn
// with the picture-plus-colour shader shows its bare picture once settled
// and goes white while it flashes.
#include <gtest/gtest.h>

#include "effects/banners.h"
#include "effects/column_effects.h"
#include "graphics/renderer.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "graphics/surface.h"
#include "graphics/texture.h"
#include "tests/support/graphics_fixture.h"

namespace {

const float kStep = 0.0125f;

// The whole texture as a sheet of the given drawn size.
void AddSheet(const wchar_t* name, Texture* t, int w, int h) {
    ResourceParams p;
    p.AddParam(L"name", name);
    p.AddParam(L"type", L"animation");
    AnimationResource* r = new AnimationResource(p, nullptr);
    r->anim.texture = t;
    r->anim.du = r->anim.dv = 1;
    r->anim.width = w;
    r->anim.height = h;
    r->anim.frames = r->anim.framesX = r->anim.framesY = 1;
    Resources::GetInstance()->Add(r);
}

class BoardPictureTest : public GraphicsDeviceTest {
protected:
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        if (IsSkipped()) return;
        white = SolidTexture(255, 255, 255);
        red = SolidTexture(200, 0, 0);
        AddSheet(L"alert", white, 8, 8);
        AddSheet(L"passed", red, 40, 20);
        vb = SpriteBuffer(4096);
    }
    void TearDown() override {
        Resources::GetInstance()->Purge();
        delete white;
        delete red;
        GraphicsDeviceTest::TearDown();
    }
    // One frame of the given drawing, read back.
    template <typename Draw>
    void Frame(Draw draw) {
        Renderer r(Renderer::kCaptureIndices);
        Nox::Transform proj;
        testgl::OrthoPixels(gl->Width(), gl->Height(), proj.m);
        r.SetTransform(TT_PROJECTION, proj);
        r.SetTransform(TT_VIEW, Nox::Transform());
        r.SetDepthTest(DT_OFF);
        testgl::Clear(0, 0, 0, 1);
        draw(r);
        r.Render();
        r.Clear();
        vb->Reset();
    }
    Texture* white = nullptr;
    Texture* red = nullptr;
    VertexBuffer* vb = nullptr;
};

TEST_F(BoardPictureTest, AlertGlowsRedAtTheBottomOfItsColumn) {
    const int w = gl->Width(), h = gl->Height();
    ColumnAlert alert;
    alert.Initialize(vb);
    alert.Start(Vector3(float(w) / 2, float(h), 0), float(w) / 2, 0);
    alert.SetParam(1);
    alert.Simulate(kStep);
    Frame([&](Renderer& r) { alert.Render(r); });
    testgl::Rgba bottom = testgl::Pixel(w / 2, h - 2);
    EXPECT_GT(bottom.r, 120) << bottom;
    EXPECT_LT(bottom.g, bottom.r / 3) << bottom;
    EXPECT_LT(bottom.b, bottom.r / 3) << bottom;
    // Outside the column nothing is drawn.
    EXPECT_PIXEL_NEAR(2, h - 2, (testgl::Rgba{0, 0, 0, 255}), 2);
    EXPECT_PIXEL_NEAR(w - 3, h - 2, (testgl::Rgba{0, 0, 0, 255}), 2);
}

TEST_F(BoardPictureTest, BannerFlashesWhiteThenShowsItsPicture) {
    const int w = gl->Width(), h = gl->Height();
    BonusMsg msg;
    msg.Initialize(vb);
    // The headline stands 80 units above the banner's centre.
    msg.StartPassed(Vector3(float(w) / 2, float(h) / 2 + 80, 0), 0);
    msg.Simulate(0.06f);  // early: nearly white, partly opaque
    Frame([&](Renderer& r) { msg.Render(r); });
    testgl::Rgba early = testgl::Pixel(w / 2, h / 2);
    EXPECT_GT(early.g, 20) << early;  // white added to the red picture
    EXPECT_GT(early.b, 20) << early;
    for (int i = 0; i < 60; ++i) msg.Simulate(kStep);  // settled, well before the fade
    Frame([&](Renderer& r) { msg.Render(r); });
    EXPECT_PIXEL_NEAR(w / 2, h / 2, (testgl::Rgba{200, 0, 0, 255}), 6);
}

}  // namespace
