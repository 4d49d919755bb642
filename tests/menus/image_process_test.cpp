/*
 * Takes the photo loader through its short life, first by state and then by pixels. Open hangs the
 * loader under the editor in its loading state; the first FrameAll on the root reads the photo and
 * takes the input focus, and the second removes the loader and gives the focus back. The custom
 * skin and the saved transform are global, so the fixture sets them to known values first. The
 * drawing tests render the loader over a white screen and read back the colour.
 */
#include "menus/image_process.h"

#include <gtest/gtest.h>

#include "effects/brick_skin.h"
#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "platform/host/paths.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/view_state.h"
#include "tests/graphics/fake_texture.h"
#include "tests/menus/skins_fixture.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

struct PhotoLoaderTest : ::testing::Test {
    test::TempDir dir;
    TouchDevice touch;
    FakeTexture photo{64, 64};
    UIElement root;
    UIElement editor;
    UIElement button;  // holds the focus before the loader comes

    void SetUp() override {
        host::SetDataDir(dir.Path());
        skins_test::SetUpView();
        skins_test::FreshUser();
        root.AddChild(&editor);
        editor.AddChild(&button);
        root.SetInputFocus(&button);
        BrickSkin& custom = GetCustomSkin();
        custom.material = 53;
        custom.skinAnim = AnimationData();
        custom.skinAnim.Initialize(&photo);
        SkinTransform moved = {};
        moved.x = 0.25f;
        moved.rotation = 1.0f;
        SaveState::GetInstance()->SetSkinTransform(53, moved);
    }
    void TearDown() override {
        // The skin outlives the fixture and its animation points at the photo member, so that link
        // is cut before the photo goes.
        GetCustomSkin().skinAnim = AnimationData();
        host::SetDataDir("");
    }
};

TEST_F(PhotoLoaderTest, AnUnreadablePhotoChangesNothingButTheLoaderStillFinishes) {
    // The row without a file has to come first: the directory is shared by all rows, and a file
    // written by one row is still there for the next.
    struct Case {
        const char* what;
        bool write;
        // The length 24 given for the last row is 4 header bytes, 19 characters of text and the
        // closing zero, so the data begins like a JPEG but holds no picture.
        std::string bytes;
    } cases[] = {
        {"no file", false, ""},
        {"empty file", true, ""},
        {"not a JPEG", true, std::string("\xFF\xD8\xFF\xE0 this is no picture", 24)},
    };
    for (const Case& c : cases) {
        // The previous row left x at 0, so an offset is set again; without it the check for 0
        // further down would prove nothing.
        SkinTransform moved = {};
        moved.x = 0.25f;
        SaveState::GetInstance()->SetSkinTransform(53, moved);
        if (c.write) {
            ASSERT_TRUE(dir.Write("custom_skin.jpeg", c.bytes));
        }
        ImageProcess loader;
        loader.ShowOverlay(true);
        loader.Open(&editor);
        EXPECT_EQ(loader.GetState(), ImageProcess::STATE_LOADING) << c.what;
        EXPECT_EQ(root.GetInputFocus(), &button) << c.what;  // not taken yet
        ASSERT_EQ(editor.GetChild(editor.GetChildCount() - 1), &loader);

        root.FrameAll();  // reads the photo
        EXPECT_EQ(loader.GetState(), ImageProcess::STATE_LOADED) << c.what;
        EXPECT_EQ(root.GetInputFocus(), &loader) << c.what;
        EXPECT_EQ(GetCustomSkin().skinAnim.texture, &photo) << c.what;
        // The new photo starts untransformed, even when it could not be read.
        EXPECT_FLOAT_EQ(SaveState::GetInstance()->GetSkinTransform(53).x, 0.0f) << c.what;

        root.FrameAll();  // and goes away
        EXPECT_EQ(loader.GetState(), ImageProcess::STATE_IDLE) << c.what;
        EXPECT_EQ(loader.GetParent(), nullptr) << c.what;
        // Only the button is left under the editor.
        EXPECT_EQ(editor.GetChildCount(), 1) << c.what;
        EXPECT_EQ(root.GetInputFocus(), &button) << c.what;
    }
}

TEST_F(PhotoLoaderTest, TakesEveryTouchAndHidesWithItsOverlayOff) {
    ImageProcess loader;
    InputMessage m = {INPUT_DOWN, 0, 10, 10};
    // A loader that has not been opened claims the touch as well.
    EXPECT_TRUE(loader.ProcessMessage(m));
    loader.ShowOverlay(false);
    loader.Open(&editor);
    root.FrameAll();
    EXPECT_EQ(root.GetInputFocus(), &button);  // the focus stays where it was
    Renderer r(0);
    loader.Render(r);
    EXPECT_EQ(r.GetBatchCount(), 0);
    root.FrameAll();
    EXPECT_EQ(loader.GetParent(), nullptr);

    // Opened on nothing (no editor yet): it waits and touches nothing.
    ImageProcess lonely;
    // With no parent there is no tree to hang in, and Close must still bring the state back to
    // idle.
    lonely.Open(nullptr);
    EXPECT_EQ(lonely.GetParent(), nullptr);
    lonely.Close();
    EXPECT_EQ(lonely.GetState(), ImageProcess::STATE_IDLE);
}

}  // namespace

// ---------------------------------------------------------------- drawing

namespace {

class PhotoLoaderDrawTest : public GraphicsDeviceTest {
protected:
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        // A skip in the base SetUp does not end this function, so it has to return by itself
        // before using the device. TearDown still runs after a skip, and saved is then null.
        if (IsSkipped()) return;
        gViewDepth = 1000.0f;
        g_cam.SetPos(Vector3(0.0f, 0.0f, -gViewDepth));
        Vector3 lo, hi;
        GetScreenBounds(lo, hi);
        SetBoardGeometry(lo, hi);
        saved = VB::pMenuVB;
        VB::pMenuVB = SpriteBuffer(256);
    }
    void TearDown() override {
        // The shared pointer is put back while the graphics device is still up.
        VB::pMenuVB = saved;
        GraphicsDeviceTest::TearDown();
    }
    // One frame of the loader over a white screen; the centre pixel.
    testgl::Rgba Draw(bool overlay) {
        testgl::Clear(1.0f, 1.0f, 1.0f, 1.0f);
        ImageProcess loader;
        loader.ShowOverlay(overlay);
        loader.Open(&editor);
        Renderer r(1024);
        r.SetTransform(TT_VIEW, g_cam.GetTransform().GetInverse());
        r.SetTransform(TT_PROJECTION, MakeScreenProjection(gl->Width(), gl->Height(), gViewDepth));
        loader.Render(r);
        r.Render();
        r.Clear();
        // The editor is a member and outlives this local loader, so the loader is closed before it
        // goes.
        loader.Close();
        return testgl::Pixel(gl->Width() / 2, gl->Height() / 2);
    }
    TouchDevice touch;
    UIElement editor;
    VertexBuffer* saved = nullptr;
};

// Colour only: the frame's alpha follows the blending, not the picture.
bool NearRgb(testgl::Rgba got, int want) {
    uint8_t w = uint8_t(want);
    return testgl::Near(testgl::Rgba{got.r, got.g, got.b, 0}, testgl::Rgba{w, w, w, 0}, 3);
}

TEST_F(PhotoLoaderDrawTest, TheOverlayDimsTheWholeScreenToAFifth) {
    testgl::Rgba dimmed = Draw(true);
    EXPECT_TRUE(NearRgb(dimmed, 51)) << dimmed;
    // The corner is read from the same frame as the centre, so this must come before the next Draw
    // clears the screen. A fifth of white is 255 / 5 = 51.
    EXPECT_TRUE(NearRgb(testgl::Pixel(1, 1), 51)) << testgl::Pixel(1, 1);
    testgl::Rgba plain = Draw(false);
    EXPECT_TRUE(NearRgb(plain, 255)) << plain;
}

}  // namespace
