#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/host/event.h"
#include "platform/host/touch.h"
#include "shell/app_shell.h"
#include "shell/scene_director.h"
#include "shell/ui_element.h"
#include "tests/support/temp_dir.h"
#include "platform/host/paths.h"

namespace {

// The root of a tree that writes down every message it gets.
struct Recorder : UIElement {
    std::vector<std::string> seen;
    bool ProcessMessage(const InputMessage& m) override {
        static const char* const kNames[] = {"?", "move", "down", "up", "?", "keydown", "keyup", "char"};
        seen.push_back(std::string(kNames[m.type & 7]) + " " + std::to_string(m.index) + " " + std::to_string(m.x) +
                       "," + std::to_string(m.y));
        return true;
    }
};

Recorder* g_root = nullptr;

struct TreeScene : IScene {
    void SceneEnter() override {}
    void SceneExit() override {}
    void SceneInput() override { g_root->ProcessInput(); }
    void SceneFrame(double) override {}
    void SceneRender() override {}
};

struct ShellInputTest : ::testing::Test {
    test::TempDir dir;
    SceneDirector* director = nullptr;
    Recorder* root = nullptr;
    host::Touch touches[8];

    void SetUp() override {
        host::SetDataDir(dir.Path());
        AppShellStartHook();  // the devices first: the tree looks them up
        root = new Recorder();
        g_root = root;
        SceneDirectorHooks h = {};
        h.createGameScene = []() -> IScene* { return new TreeScene(); };
        director = new SceneDirector(h);
        SetNextScene(SCENE_GAME);
        director->SceneFrame(0.0);
        gDirector = director;
        touchMap.RemoveAll();
        for (int i = 0; i < 8; ++i) touches[i].Begin(i, host::Point{10.0f * float(i) + 0.7f, 500.0f}, 0.5f);
    }
    void TearDown() override {
        gDirector = nullptr;
        delete director;
        delete root;
        AppShellShutdownHook();
        host::SetDataDir("");
    }
    std::vector<host::Touch*> List(std::initializer_list<int> ids) {
        std::vector<host::Touch*> out;
        for (int i : ids) out.push_back(&touches[i]);
        return out;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> s;
        s.swap(root->seen);
        return s;
    }
    TouchDevice& Touch() { return AppShell::Get()->touch; }
};

TEST_F(ShellInputTest, TouchSequencesReachTheTreeInTurn) {
    typedef std::vector<std::string> Seen;
    // Down, move and up of one touch within one frame: three messages in turn.
    HandleTouchesBegan(List({0}), nullptr);
    touches[0].MoveTo(host::Point{30.9f, 40.2f}, 0.5f);
    HandleTouchesMoved(List({0}), nullptr);
    HandleTouchesEnded(List({0}), nullptr);
    EXPECT_EQ(Take(), (Seen{"down 0 0,500", "move 0 30,40", "up 0 30,40"}));
    EXPECT_EQ(touchMap[0], nullptr);

    // Six at once: the sixth is ignored, the first five take slots 0..4.
    HandleTouchesBegan(List({1, 2, 3, 4, 5, 6}), nullptr);
    EXPECT_EQ(Take(), (Seen{"down 0 10,500", "down 1 20,500", "down 2 30,500", "down 3 40,500", "down 4 50,500"}));
    EXPECT_EQ(touchMap.Count(), 5);

    // An ended touch frees its slot: the next new touch takes it.
    HandleTouchesEnded(List({3}), nullptr);
    EXPECT_EQ(Take(), (Seen{"up 2 30,500"}));
    HandleTouchesBegan(List({7}), nullptr);
    EXPECT_EQ(Take(), (Seen{"down 2 70,500"}));
    EXPECT_EQ(touchMap[2], &touches[7]);

    // A touch the host reports beyond the five slots (it never made the first
    // five of an event) is written nowhere.
    HandleTouchesMoved(List({1, 2, 4, 5, 7}), nullptr);
    touches[6].MoveTo(host::Point{99.0f, 99.0f}, 1.0f);
    HandleTouchesMoved(List({6}), nullptr);
    EXPECT_EQ(touchMap.Count(), 6);
    Take();
    TouchDevice::State before = Touch().current;
    HandleTouchesEnded(List({6}), nullptr);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(0, memcmp(&before, &Touch().current, sizeof(before)));

    // Cancelling keeps the position and frees the slot.
    HandleTouchesCancelled(List({1}), nullptr);
    EXPECT_EQ(Take(), (Seen{"up 0 10,500"}));
    EXPECT_EQ(touchMap[0], nullptr);
}

TEST_F(ShellInputTest, HeldKeysCountOnce) {
    KeyboardDevice& k = AppShell::Get()->keyboard;
    HandleKeyPressed(0x141, nullptr);  // the low eight bits are the key
    HandleKeyPressed(0x141, nullptr);  // the host's repeat
    EXPECT_EQ(k.pressedCount, 1);
    EXPECT_EQ(k.keys[0x41], 1);
    HandleKeyPressed(0x20, nullptr);
    EXPECT_EQ(k.pressedCount, 2);
    HandleKeyReleased(0x41, nullptr);
    HandleKeyReleased(0x41, nullptr);
    EXPECT_EQ(k.pressedCount, 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"keydown 65 0,0", "keydown 32 0,0", "keyup 65 0,0"}));
}

TEST_F(ShellInputTest, MouseWritesOnlyItsOwnBytes) {
    MouseDevice& m = AppShell::Get()->mouse;
    host::MouseEvent down(host::MouseEvent::DOWN, host::Point{12.8f, 34.2f});
    down.SetButton(1);
    HandleMouseDown(&down);
    EXPECT_EQ(m.current.buttons[1], 1);
    EXPECT_EQ(m.current.x, 12);
    EXPECT_EQ(m.current.y, 34);

    // Scrolling changes the wheel alone.
    host::MouseEvent scroll(host::MouseEvent::SCROLL, host::Point{500.0f, 500.0f});
    scroll.SetScroll(0.0f, -2.7f);
    HandleMouseScroll(&scroll);
    EXPECT_EQ(m.current.wheel, -2);
    EXPECT_EQ(m.current.x, 12);
    EXPECT_EQ(m.current.buttons[1], 1);

    // Side buttons (3 and 4) have no byte: the position still moves.
    MouseDevice::State before = m.current;
    host::MouseEvent side(host::MouseEvent::DOWN, host::Point{7.0f, 8.0f});
    side.SetButton(4);
    HandleMouseDown(&side);
    EXPECT_EQ(0, memcmp(before.buttons, m.current.buttons, sizeof(before.buttons)));
    EXPECT_EQ(m.current.x, 7);

    // Not a mouse event: only the snapshot is taken.
    m.current.x = 99;
    host::KeyboardEvent key(1, true, false);
    HandleMouseMove(&key);
    HandleMouseMove(nullptr);
    EXPECT_EQ(m.current.x, 99);
    EXPECT_EQ(m.saved.x, 99);
}

TEST(ShellEntryPoints, DoNothingBeforeTheDirector) {
    ASSERT_EQ(gDirector, nullptr);
    NoxGame::UserImage(1);
    NoxGame::Suspend();
    NoxGame::Resume();
    NoxGame::MessageResponse(1, 2);
    SUCCEED();
}

}  // namespace
