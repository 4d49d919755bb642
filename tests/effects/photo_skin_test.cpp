// The photo skin on a real device: the photo becomes a texture, a new photo
// refills it, and a context loss can make it again.
#include <gtest/gtest.h>

#include <vector>

#include "effects/brick_skin.h"
#include "graphics/texture.h"
#include "platform/host/jpeg_writer.h"
#include "tests/support/graphics_fixture.h"

namespace {

Nox::Array<unsigned char> Jpeg(int w, int h, uint8_t shade) {
    std::vector<uint8_t> rgb(size_t(w * h * 3), shade);
    std::vector<uint8_t> out;
    EXPECT_TRUE(host::EncodeJpeg(rgb.data(), w, h, 90, out));
    Nox::Array<unsigned char> bytes;
    for (uint8_t b : out) bytes.Push(b);
    return bytes;
}

class PhotoSkinTest : public GraphicsDeviceTest {
protected:
    void TearDown() override {
        ReleaseCustomSkin();
        GraphicsDeviceTest::TearDown();
    }
};

TEST_F(PhotoSkinTest, PhotoBecomesTheCustomSkinTexture) {
    Nox::Array<unsigned char> bytes = Jpeg(32, 16, 200);
    LoadCustomSkin(bytes);
    EXPECT_EQ(bytes.Count(), 0);
    EXPECT_EQ(bytes.Capacity(), 0);  // freed
    ITexture* photo = GetCustomSkin().skinAnim.texture;
    ASSERT_NE(photo, nullptr);
    EXPECT_STREQ(photo->GetName(), L"user_image");
    EXPECT_EQ(photo->GetWidth(), 32);
    EXPECT_EQ(photo->GetHeight(), 16);
    EXPECT_NE(photo->GetId(), 0u);
    EXPECT_FLOAT_EQ(GetCustomSkin().skinAnim.du, 1.0f);
    EXPECT_EQ(GetCustomSkin().mesh.GetAnimation().texture, photo);

    // A new photo refills the same texture.
    Nox::Array<unsigned char> next = Jpeg(64, 64, 40);
    LoadCustomSkin(next);
    EXPECT_EQ(GetCustomSkin().skinAnim.texture, photo);
    EXPECT_EQ(photo->GetWidth(), 64);

    EXPECT_TRUE(RestoreCustomSkin());
    EXPECT_NE(photo->GetId(), 0u);

    ReleaseCustomSkin();
    EXPECT_EQ(GetCustomSkin().skinAnim.texture, nullptr);
    EXPECT_EQ(GetCustomSkin().mesh.GetAnimation().texture, nullptr);
    EXPECT_FALSE(RestoreCustomSkin());
}

}  // namespace
