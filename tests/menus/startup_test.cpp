// The whole start inside our host, headless: the start-up resources come from
// a pack made here by the pack writer, and the first frames show the loading
// background.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/pack_key.h"
#include "graphics/resources.h"
#include "menus/game_hooks.h"
#include "platform/host/director.h"
#include "platform/host/image.h"
#include "platform/host/options.h"
#include "platform/host/paths.h"
#include "shell/app_shell.h"
#include "tests/support/temp_dir.h"
#include "tools/pack_writer.h"

namespace {

const std::string kSource = BRICKFALL_SOURCE_DIR;

// A run leaves the resource registry and the parsed resource list behind, so
// each start needs a process of its own (ctest runs every case alone).
bool g_ran = false;

struct StartupTest : ::testing::Test {
    test::TempDir dir;

    void SetUp() override {
        if (g_ran) GTEST_SKIP() << "one start per process";
        // The shader files are read plain, never from the pack.
        std::string shaders = kSource + "/assets/shaders";
        ASSERT_EQ(0, std::system(("mkdir -p '" + dir.File("assets") + "' && cp -r '" + shaders + "' '" +
                                  dir.File("assets/") + "'")
                                     .c_str()));
        host::SetAssetRoot(dir.File("assets"));
        host::SetDataDir(dir.File("data"));
        host::MakeWritablePath();
        SetSceneDirectorHooks(GetGameHooks());
    }
    void TearDown() override {
        host::SetAssetRoot("");
        host::SetDataDir("");
    }
    // The test content, with another resource list when one is given.
    void MakePack(const char* resourcesXml = nullptr) {
        PackWriter pack;
        if (!resourcesXml) {
            ASSERT_TRUE(pack.AddFile(kSource + "/tests/app/content/resources.xml", "resources.xml"));
        } else if (*resourcesXml) {
            ASSERT_TRUE(pack.Add("resources.xml", reinterpret_cast<const unsigned char*>(resourcesXml),
                                 std::strlen(resourcesXml)));
        }
        ASSERT_TRUE(pack.AddFile(kSource + "/tests/app/content/bg_loading.png", "bg_loading.png"));
        ASSERT_TRUE(pack.AddFile(kSource + "/tests/app/content/settings.xml", "settings.xml"));
        ASSERT_TRUE(pack.AddFile(kSource + "/tests/app/content/tuning.xml", "tuning.xml"));
        unsigned char key[PACK_KEY_LENGTH];
        BuildPackKey(key);
        ASSERT_TRUE(pack.WriteFile(dir.File("assets/media.pack"), key, PACK_KEY_LENGTH)) << pack.Error();
    }
    int Run(int frames, const std::string& shot) {
        g_ran = true;
        host::Options options;
        options.headless = true;
        options.frames = frames;
        if (!shot.empty()) options.screenshots.push_back({frames - 1, shot});
        return host::RunApplication(options, AppShellStartHook, AppShellShutdownHook);
    }
};

TEST_F(StartupTest, FirstFramesShowTheLoadingBackground) {
    MakePack();
    std::string shot = dir.File("shot.png");
    ASSERT_EQ(Run(6, shot), 0);
    // "Resources/Startup" and "Resources/LoadXML" were loaded from the pack.
    EXPECT_NE(Resources::GetInstance()->Get("bg_loading"), nullptr);
    EXPECT_NE(Resources::GetInstance()->Get("xml_settings"), nullptr);
    // The session start saved the player's records.
    EXPECT_TRUE(dir.Exists("data/user.save"));

    std::string png = dir.Read("shot.png");
    host::Image image;
    ASSERT_TRUE(image.InitWithImageData(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
    ASSERT_EQ(image.Width(), 768);
    ASSERT_EQ(image.Height(), 1024);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = image.Data() + (size_t(y) * size_t(image.Width()) + size_t(x)) * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // The 96 x 128 background sits centred on the 1024-unit-high screen.
    EXPECT_EQ(pixel(384, 512), (std::vector<int>{255, 140, 20}));
    EXPECT_EQ(pixel(384 - 47, 512 - 63), (std::vector<int>{255, 140, 20}));
    EXPECT_EQ(pixel(384 - 49, 512), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixel(384, 512 + 65), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixel(10, 10), (std::vector<int>{0, 0, 0}));
}

TEST_F(StartupTest, MissingPackFailsAHeadlessRun) {
    EXPECT_EQ(Run(6, ""), 1);
    EXPECT_EQ(Resources::GetInstance()->Get("bg_loading"), nullptr);
}

TEST_F(StartupTest, PackWithoutResourceListFails) {
    MakePack("");
    EXPECT_EQ(Run(6, ""), 1);
}

TEST_F(StartupTest, EmptyStartupListFails) {
    MakePack("<Resources><Startup/><LoadXML/><UI><Resource type=\"raw\" name=\"x\" path=\"settings.xml\"/></UI></Resources>");
    EXPECT_EQ(Run(6, ""), 1);
    EXPECT_EQ(Resources::GetInstance()->Get("x"), nullptr);
}

}  // namespace
