/*
 * Checks the Share functions, which take raw bytes, a Surface or a screen rectangle, store the
 * picture as share.jpeg in the data folder and then send a SocialShare request naming that file.
 * The first fixture answers the Java call by reading the file at that very moment, so a request
 * sent before the file is complete would be noticed. Share returns false without a picture, when
 * the file cannot be written, and while an earlier share is unanswered. The second fixture adds a
 * GL context for the screen case.
 */
#include "shell/capture.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "graphics/graphics.h"
#include "graphics/surface.h"
#include "platform/host/gl_program.h"
#include "platform/host/log.h"
#include "platform/host/paths.h"
#include "shell/social.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/java_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

// What the Java side saw: the request's arguments and the picture file as it
// was at the moment of the call.
struct SeenShare {
    std::string network;
    std::string kind;
    std::string desc;
    std::string url;
    std::string imagePath;
    std::string fileBytes;
};

class ShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A pending share is kept outside the fixture; one left by another test would make the
        // first Share here fail.
        Social::Reset();
        host::SetDataDir(temp.Path());
        java.Respond("SocialShare", "(IILjava/lang/String;)V", [this](const test::JavaCallRecord& c) {
            rapidjson::Document doc;
            doc.Parse(c.args[2].c_str());
            SeenShare s;
            s.network = c.args[0];
            s.kind = c.args[1];
            // If the JSON does not parse, the fields stay empty and the test fails on a
            // comparison, instead of looking up members in something that is not an object.
            if (doc.IsObject()) {
                s.desc = doc["desc"].GetString();
                s.url = doc["url"].GetString();
                s.imagePath = doc["imagePath"].GetString();
                // temp.Read wants a name inside the temporary folder, so the folder's own path is
                // cut off the front. This relies on imagePath beginning with it.
                s.fileBytes = temp.Read(s.imagePath.substr(temp.Path().size()));
            }
            seen.push_back(s);
            return host::JavaValue::Void();
        });
    }
    void TearDown() override {
        Social::Reset();
        host::SetDataDir("");
    }
    // The bridge's answer, so the next share may go out.
    static void Answer() { Social::HandleResponse(Social::REQUEST_SHARE, Social::RESPONSE_SUCCESS); }

    test::TempDir temp;
    test::JavaRecorder java;
    std::vector<SeenShare> seen;
};

// Three bytes a pixel, which is why the tests step through rows by x * 3.
PIXELFORMAT Rgb24() { return PIXELFORMAT(1, 3, 0xFF0000, 0xFF00, 0xFF, 0); }

TEST_F(ShareTest, TheFileHoldsExactlyTheBytesBeforeTheRequestGoesOutWithItsFullPath) {
    // If the old file were overwritten without being shortened, the tail of x's would show up in
    // fileBytes.
    ASSERT_TRUE(temp.Write("share.jpeg", std::string(5000, 'x')));  // a longer stale picture
    // The length is given because the data contains a zero byte, where a plain C string would end.
    const std::string bytes("\xff\xd8 not really a jpeg \x00\x01\xff\xd9", 24);
    ASSERT_TRUE(Share(L"Score: 1200 \u2605", "https://brickfall.example/get",
                      reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size())));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].network, "3");
    EXPECT_EQ(seen[0].kind, "1");
    // The wide text arrives as UTF-8: U+2605 becomes the three bytes E2 98 85.
    EXPECT_EQ(seen[0].desc, "Score: 1200 \xe2\x98\x85");
    EXPECT_EQ(seen[0].url, "https://brickfall.example/get");
    EXPECT_EQ(seen[0].imagePath, host::WritablePath() + "share.jpeg");
    EXPECT_EQ(seen[0].fileBytes, bytes);
}

TEST_F(ShareTest, ASurfaceIsSharedAsTheJpegOfItsPackedRows) {
    Surface image;
    unsigned char* p = image.Reformat(5, 3, Rgb24());  // rows padded to 8 pixels
    // Five pixels take 15 bytes but a padded row takes more. If the two were equal, the test could
    // not tell packed rows from padded ones.
    ASSERT_GT(image.GetPitch(), 5 * 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // The values run from 30 to 30 + 40 + 160 = 230, so they fit a byte. Columns differ by
            // 10 and rows by 80.
            unsigned char* px = p + y * image.GetPitch() + x * 3;
            // Grey, so chroma subsampling cannot blur it; rows far apart, so
            // reading them at the padded pitch would show.
            px[0] = px[1] = px[2] = uint8_t(30 + x * 10 + y * 80);
        }
    ASSERT_TRUE(Share(L"Victory", "", image, "share_victory.png"));
    ASSERT_EQ(seen.size(), 1u);
    // The file has to hold the compressor's output buffer up to its count, with nothing added or
    // cut.
    EXPECT_EQ(seen[0].fileBytes, std::string(reinterpret_cast<const char*>(gOutputBuffer.data), size_t(gOutputBuffer.count)));

    Nox::Array<unsigned char> file;
    for (char c : seen[0].fileBytes) file.Push(static_cast<unsigned char>(c));
    Surface back;
    ASSERT_TRUE(DecompressJPEG(file, back));
    ASSERT_EQ(back.GetWidth(), 5);
    ASSERT_EQ(back.GetHeight(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const unsigned char* want = p + y * image.GetPitch() + x * 3;
            // The decoded picture has four bytes a pixel, the source three, and each has its own
            // pitch.
            const unsigned char* got = back.GetData() + y * back.GetPitch() + x * 4;
            // JPEG loses a little, so 8 is allowed. That is still less than the 10 between
            // neighbouring columns, so a shifted pixel fails.
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 8) << x << "," << y << " channel " << c;
        }
}

TEST_F(ShareTest, NothingIsSharedWithoutAPicture) {
    Surface empty;  // sharing a victory before any capture
    EXPECT_FALSE(Share(L"Victory", "", empty, "share_victory.png"));
    Surface sized;
    sized.Reformat(0, 0, Rgb24());
    EXPECT_FALSE(Share(L"Victory", "", sized, "share_victory.png"));
    // A valid pointer, so the refusal below can only come from the count of 0; the next call has
    // it the other way round.
    const unsigned char one = 0;
    EXPECT_FALSE(Share(L"x", "", &one, 0));
    EXPECT_FALSE(Share(L"x", "", nullptr, 10));
    EXPECT_TRUE(java.Calls().empty());
    EXPECT_FALSE(temp.Exists("share.jpeg"));
}

TEST_F(ShareTest, AFileThatCannotBeWrittenIsReportedAndNotShared) {
    // A folder where the picture should go: the old path must not go out.
    ASSERT_TRUE(temp.MakeDir("share.jpeg"));
    const unsigned char bytes[] = {0xFF, 0xD8, 0xFF, 0xD9};
    EXPECT_FALSE(Share(L"x", "", bytes, 4));
    EXPECT_TRUE(java.Calls().empty());
    // A share that never went out gets no answer, so leaving it pending would block the ones after
    // it.
    EXPECT_FALSE(Social::IsPending(Social::REQUEST_SHARE));
}

TEST_F(ShareTest, ASecondShareWaitsForTheAnswerToTheFirst) {
    const unsigned char first[] = {1, 2, 3};
    const unsigned char second[] = {4, 5};
    EXPECT_TRUE(Share(L"a", "", first, 3));
    // Refused because the first is unanswered, not because of its picture: the same call succeeds
    // after Answer().
    EXPECT_FALSE(Share(L"b", "", second, 2));
    Answer();
    EXPECT_TRUE(Share(L"b", "", second, 2));
    ASSERT_EQ(seen.size(), 2u);
    // Two bytes after an earlier three: nothing of the first picture is left at the end.
    EXPECT_EQ(seen[1].fileBytes, std::string("\x04\x05"));
}

class ShareScreenTest : public GlTest {
protected:
    void SetUp() override {
        // The GL context has to exist before the test body creates its Graphics.
        GlTest::SetUp();
        Social::Reset();
        host::SetDataDir(temp.Path());
        java.Record("SocialShare", "(IILjava/lang/String;)V");
    }
    void TearDown() override {
        Social::Reset();
        host::SetDataDir("");
    }
    test::TempDir temp;
    test::JavaRecorder java;
};

TEST_F(ShareScreenTest, AScreenRectangleIsCompressedAtItsOwnSize) {
    host::SetShaderDirectory(testgl::ShaderDir());
    Graphics device;
    device.Initialize();
    SetDisplaySize(gl->Width(), gl->Height());
    // One flat colour over the whole screen, so the check does not depend on where the rectangle
    // was read from, only on its size and colour.
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    ASSERT_TRUE(Share(L"x", "", 3, 2, 7, 5, "share.png"));
    ASSERT_EQ(java.Calls("SocialShare").size(), 1u);
    // The request was only recorded, so the file is read afterwards. It is share.jpeg even though
    // the call gave "share.png".
    std::string file = temp.Read("share.jpeg");
    Nox::Array<unsigned char> bytes;
    for (char c : file) bytes.Push(static_cast<unsigned char>(c));
    Surface back;
    ASSERT_TRUE(DecompressJPEG(bytes, back));
    EXPECT_EQ(back.GetWidth(), 7);
    EXPECT_EQ(back.GetHeight(), 5);
    // Row 2, column 3 is the middle of the 7 by 5 picture. The limits of 20 and 235 leave room for
    // JPEG loss around pure green.
    const unsigned char* px = back.GetData() + 2 * back.GetPitch() + 3 * 4;
    EXPECT_LT(px[0], 20);
    EXPECT_GT(px[1], 235);
    EXPECT_LT(px[2], 20);
}

}  // namespace
