// The speed line as the player sees it: the content's own "speed_line"
// picture drawn by the game's BrickSpeed into a board-sized frame. One line
// trails its brick as a thin vertical streak about a brick height long that
// runs up the screen from where it starts, against the fall (y grows down).
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "effects/brick_speed.h"
#include "foundation/rng.h"
#include "graphics/renderer.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "graphics/surface.h"
#include "graphics/texture.h"
#include "shell/game_globals.h"
#include "tests/support/graphics_fixture.h"
#include "tools/content_art.h"
#include "tools/content_canvas.h"

namespace {

const float kStep = 0.0125f;
const int kW = 512, kH = 768;

uint32_t NextWord() {
    static uint32_t n = 7;
    return n = n * 747796405u + 2891336453u;
}

class SpeedLinePictureTest : public GraphicsDeviceTest {
protected:
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        if (IsSkipped()) return;
        SetBoardGeometry(Vector3(-384.0f, -512.0f, 0.0f), Vector3(384.0f, 512.0f, 0.0f));
        SeedRandomGenerators(NextWord);
        for (const Content::SpriteArt& art : Content::SpriteTable())
            if (std::string(art.name) == "speed_line") AddPicture(art);
        ASSERT_NE(texture, nullptr);
        vb = SpriteBuffer(1024);
        // A frame bigger than the shared context's.
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, kW, kH);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, kW, kH);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            gl->BindFramebuffer();
            glDeleteFramebuffers(1, &fbo);
            glDeleteRenderbuffers(1, &colour);
            Resources::GetInstance()->Purge();
            delete texture;
        }
        GraphicsDeviceTest::TearDown();
    }
    void AddPicture(const Content::SpriteArt& art) {
        std::unique_ptr<Content::Canvas> canvas = Content::Draw(art.width, art.height, art.draw);
        std::vector<unsigned char> rgba = canvas->Rgba();
        Surface s(art.width, art.height, PixelFormatRGBA8888());
        std::copy(rgba.begin(), rgba.end(), s.GetData());
        texture = new Texture();
        texture->CreateFromSurface(s);
        ResourceParams p;
        p.AddParam(L"name", L"speed_line");
        p.AddParam(L"type", L"animation");
        AnimationResource* r = new AnimationResource(p, nullptr);
        r->anim.texture = texture;
        r->anim.du = r->anim.dv = 1;
        r->anim.width = art.width;
        r->anim.height = art.height;
        r->anim.frames = r->anim.framesX = r->anim.framesY = 1;
        Resources::GetInstance()->Add(r);
    }
    // The frame's lit pixels' bounding box: x0, y0, x1, y1 (inclusive).
    std::vector<int> LitBox() {
        std::vector<uint8_t> px(size_t(kW) * kH * 4);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        std::vector<int> box = {kW, kH, -1, -1};
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint8_t* p = &px[(size_t(y) * kW + x) * 4];
                if (std::max(p[0], std::max(p[1], p[2])) < 40) continue;
                const int top = kH - 1 - y;  // rows come bottom-up
                box = {std::min(box[0], x), std::min(box[1], top), std::max(box[2], x), std::max(box[3], top)};
            }
        return box;
    }
    Texture* texture = nullptr;
    VertexBuffer* vb = nullptr;
    GLuint fbo = 0, colour = 0;
};

TEST_F(SpeedLinePictureTest, OneLineIsAThinVerticalStreakAboutABrickLongRunningUp) {
    BrickSpeed speed;
    speed.Initialize(vb);
    speed.SetPos(Vector3(256.0f, 250.0f, 0.0f));
    speed.Start();
    for (int i = 0; i < 16; ++i) speed.Simulate(kStep);  // faded in
    ASSERT_EQ(speed.GetOpacity(), 1.0f);
    // One line alone, well into its life (faded in, not yet out).
    int shown = -1;
    for (int i = 0; i < speed.particles.Count(); ++i) {
        Particle& p = speed.particles[i];
        if (shown < 0 && p.active && p.GetParam() > 0.25f && p.GetParam() < 0.6f) shown = i;
        else p.active = false;
    }
    ASSERT_GE(shown, 0);
    Renderer r(Renderer::kCaptureIndices);
    Nox::Transform proj;
    testgl::OrthoPixels(kW, kH, proj.m);
    r.SetTransform(TT_PROJECTION, proj);
    r.SetTransform(TT_VIEW, Nox::Transform());
    r.SetDepthTest(DT_OFF);
    testgl::Clear(0, 0, 0, 1);
    speed.Render(r);
    r.Render();
    r.Clear();
    const std::vector<int> box = LitBox();
    ASSERT_GE(box[2], 0) << "nothing drawn";
    const int wide = box[2] - box[0] + 1, tall = box[3] - box[1] + 1;
    EXPECT_GE(tall, 4 * wide) << wide << " x " << tall;
    EXPECT_GE(tall, 0.25f * gBrickH) << tall;
    EXPECT_LE(tall, 1.2f * gBrickH) << tall;
    EXPECT_LE(wide, 0.15f * gBrickW) << wide;
    EXPECT_GT(box[1], 0);
    EXPECT_LT(box[3], kH - 1) << "whole, not cut by the frame";
    // The line grows from its start point: with the pixel view that is its
    // bottom end, so the streak lies behind a brick that falls down the screen.
    const Vector3 start = speed.pos + speed.particles[shown].pos;
    EXPECT_NEAR(box[3], start.y, 3.0f) << "the line does not end where it starts";
    EXPECT_LT(box[1], start.y - 0.25f * gBrickH) << "the line runs down, ahead of the brick";
    EXPECT_NEAR(0.5f * (box[0] + box[2]), start.x, 3.0f);
}

}  // namespace
