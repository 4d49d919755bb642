// The photo face at start-up on a real device: a photo file that does not
// decode must not leave the face brick without a picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "effects/brick_skin.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "graphics/texture.h"
#include "menus/image_process.h"
#include "menus/load_ui.h"
#include "platform/host/jpeg_writer.h"
#include "platform/host/paths.h"
#include "platform/sound/sound_engine.h"
#include "shell/save_state.h"
#include "shell/sound.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class PhotoFaceSetupTest : public GraphicsDeviceTest {
protected:
    test::TempDir dir;
    void SetUp() override {
        GraphicsDeviceTest::SetUp();
        // A skip inside the base SetUp returns only from that function, so it has to be checked
        // here before going on.
        if (IsSkipped()) return;
        // The folder is set before anything below uses the save state, since WritePhoto takes its
        // path from there.
        host::SetDataDir(dir.Path());
        NoxSound::SetDefaultOutput(NoxSound::OUTPUT_NULL);
        Sound::InitializeSystem("sound/", nullptr, nullptr, 0);
        SaveState::GetInstance()->Reset();
    }
    void TearDown() override {
        // The custom skin holds a texture, so it is released while the graphics device still
        // exists; the base TearDown comes last.
        ReleaseCustomSkin();
        Resources* registry = Resources::GetInstance();
        // The registry is process-wide, so the test's face is taken out again and a later test can
        // add its own under the same name.
        registry->RemoveAndDelete(registry->Get("melonface"));
        Sound::FinalizeSystem();
        host::SetDataDir("");
        GraphicsDeviceTest::TearDown();
    }
    // Builds a plain grey picture, three bytes a pixel (24 x 8 gives 576), and registers it as
    // JPEG bytes under the name of the built-in face, so the setup stage has to decode it.
    void AddBuiltInFace(int w, int h) {
        std::vector<uint8_t> rgb(size_t(w * h * 3), 120), jpeg;
        ASSERT_TRUE(host::EncodeJpeg(rgb.data(), w, h, 90, jpeg));
        ResourceParams p;
        p.AddParam(L"name", L"melonface");
        p.AddParam(L"type", L"raw");
        RawResource* raw = new RawResource(p);
        for (uint8_t b : jpeg) raw->bytes.Push(b);
        ASSERT_TRUE(Resources::GetInstance()->Add(raw));
    }
    // The bytes are written as a C string and end at the first zero byte, which is enough for text
    // that is no picture.
    void WritePhoto(const char* bytes) {
        FileName path = SaveState::GetUserPath();
        path.SetFileName(ImageProcess::kPhotoFile);
        FILE* f = std::fopen(path.GetPath(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(bytes, f);
        std::fclose(f);
    }
};

TEST_F(PhotoFaceSetupTest, UndecodablePhotoFallsBackToTheBuiltInFace) {
    if (IsSkipped()) return;
    // The unusual 24 x 8 size identifies the result: the photo text has no dimensions, so a
    // texture of that size shows that the built-in face was used. Both sources must be in place
    // before the setup stage runs.
    AddBuiltInFace(24, 8);
    WritePhoto("not a jpeg at all");
    LoadUI::RunSetupStage();
    ITexture* face = GetCustomSkin().skinAnim.texture;
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetWidth(), 24);
    EXPECT_EQ(face->GetHeight(), 8);
}

}  // namespace
