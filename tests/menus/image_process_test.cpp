#include "menus/image_process.h"

#include <gtest/gtest.h>

#include "effects/brick_skin.h"
#include "platform/host/paths.h"
#include "shell/save_state.h"
#include "graphics/renderer.h"
#include "tests/graphics/fake_texture.h"
#include "tests/menus/skins_fixture.h"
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
        GetCustomSkin().skinAnim = AnimationData();
        host::SetDataDir("");
    }
};

TEST_F(PhotoLoaderTest, AnUnreadablePhotoChangesNothingButTheLoaderStillFinishes) {
    struct Case {
        const char* what;
        bool write;
        std::string bytes;
    } cases[] = {
        {"no file", false, ""},
        {"empty file", true, ""},
        {"not a JPEG", true, std::string("\xFF\xD8\xFF\xE0 this is no picture", 24)},
    };
    for (const Case& c : cases) {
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
        EXPECT_EQ(editor.GetChildCount(), 1) << c.what;
        EXPECT_EQ(root.GetInputFocus(), &button) << c.what;
    }
}

TEST_F(PhotoLoaderTest, TakesEveryTouchAndHidesWithItsOverlayOff) {
    ImageProcess loader;
    InputMessage m = {INPUT_DOWN, 0, 10, 10};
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
    lonely.Open(nullptr);
    EXPECT_EQ(lonely.GetParent(), nullptr);
    lonely.Close();
    EXPECT_EQ(lonely.GetState(), ImageProcess::STATE_IDLE);
}

}  // namespace
