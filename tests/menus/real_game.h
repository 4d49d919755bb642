// The whole game in the test's process, as the brickfall executable runs it
// headless at 768 x 1024: our host's director, the app shell, the built
// content (build/assets), a fresh writable folder and the desktop stand-ins
// of the Java side. A test steps frames, reaches into the screens through
// the global screen pointers, reads back the frame and draws single elements
// to find where they land (tests/support/drawn_rect.h).
//
// The content, the registries and the loading screen's once-per-run stage
// live for the whole process, so a process starts the game once: ctest runs
// every case alone, and a second case in the same process is skipped.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/game_over.h"
#include "gameplay/game_ui.h"
#include "gameplay/grid.h"
#include "menus/game_hooks.h"
#include "menus/main_game.h"
#include "menus/main_menu.h"
#include "platform/host/application.h"
#include "platform/host/director.h"
#include "platform/host/paths.h"
#include "platform/host/png_writer.h"
#include "platform/host/random.h"
#include "platform/host/view.h"
#include "platform/java/stand_ins.h"
#include "shell/app_shell.h"
#include "shell/game_globals.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/view_state.h"
#include "tests/support/drawn_rect.h"
#include "tests/support/temp_dir.h"

namespace realgame {

inline bool& Started() {
    static bool started = false;
    return started;
}

struct Pixel {
    int r, g, b;
};

class RealGameTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 1024;

    test::TempDir dir;
    std::unique_ptr<host::Director> director;
    std::vector<unsigned char> frame;

    void SetUp() override {
        if (Started()) GTEST_SKIP() << "one game per process";
        Started() = true;
        host::SetAssetRoot(BRICKFALL_ASSETS_DIR);
        host::SetDataDir(dir.File("data"));
        host::MakeWritablePath();
        host::SeedRandom(1);
        java::RegisterStandIns();
        SetSceneDirectorHooks(GetGameHooks());
        host::RunSettings settings;
        settings.headless = true;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.frames = 1 << 30;  // counted: the loop runs flat out
        settings.fixedStep = true;
        director.reset(new host::Director(settings));
        AppShellStartHook();
        host::Application* app = host::Application::GetInstance();
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(app->Launched());
        ASSERT_NE(director->GetView(), nullptr) << "no headless GL context";
    }
    void TearDown() override {
        if (!director) return;
        director->Shutdown();
        AppShellShutdownHook();
        director->DestroyView();
        director.reset();
        java::UnregisterStandIns();
        host::SetAssetRoot("");
        host::SetDataDir("");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) director->RunFrame();
    }
    // Frames until done() holds, at most limit; true when it held.
    template <typename F>
    bool FramesUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            director->RunFrame();
        }
        return done();
    }
    // From the loading screen through the intro to the settled main menu.
    void ToMenu() {
        ASSERT_TRUE(FramesUntil([] { return UI::pMenuUI && UI::pMenuUI->GetParent() != nullptr; }, 900))
            << "the main menu never opened";
        Frames(120);  // the bottom row slides and scales in
    }
    // An Endless round from the menu that lets the bricks through, its score
    // set, and the game-over box settled with every offer shown (the
    // free-gold video needs a played prize and two Endless rounds).
    void ToGameOver(int score, int best) {
        ToMenu();
        EditStats([&](StatData& s) {
            for (int m = 0; m < 3; ++m) s.rounds[m] = 2;  // no how-to panel
            s.bestScore[MODE_ENDLESS] = best;
        });
        EditUser([](UserData& u) { u.flags |= UserFlag::PrizePlayed; });
        UI::pMenuUI->Play(MODE_ENDLESS);
        GameUI& game = *UI::pGameUI;
        ASSERT_TRUE(FramesUntil([&] { return game.IsPlayable(); }, 300));
        EditRound([&](RoundData& r) { r.score = score; });
        GameOverBox& box = game.GetGameOver();
        ASSERT_TRUE(FramesUntil([&] { return box.GetState() == GameOverBox::STATE_SHOWN; }, 3000))
            << "the round did not end";
        Frames(240);  // the count-up, the thumbnail's glide, the offers
    }
    // The first child of the element that is a T.
    template <typename T>
    static T* Child(UIElement& e) {
        for (int i = 0; i < e.GetChildCount(); ++i)
            if (T* t = dynamic_cast<T*>(e.GetChild(i))) return t;
        return nullptr;
    }
    MainGame& Root() { return *static_cast<MainGame*>(UI::pMenuBG->GetParent()); }

    // The player's records, changed through a function.
    template <typename F>
    void EditUser(F change) {
        UserData u = SaveState::GetInstance()->GetUserData();
        change(u);
        SaveState::GetInstance()->SetUserData(u);
    }
    template <typename F>
    void EditStats(F change) {
        StatData s = SaveState::GetInstance()->GetStatData();
        change(s);
        SaveState::GetInstance()->SetStatData(s);
    }
    template <typename F>
    void EditRound(F change) {
        RoundData r = SaveState::GetInstance()->GetRoundData();
        change(r);
        SaveState::GetInstance()->SetRoundData(r);
    }

    // The view the game scene draws the element tree with.
    static layout::View GameView() {
        layout::View v;
        v.view = g_cam.GetTransform().GetInverse();
        v.projection = g_projT;
        return v;
    }
    // The view of the screens drawn in the menu camera (the backdrop, the
    // carousel, the claw machine).
    static layout::View MenuView() {
        layout::View v;
        v.view = g_menuCam.GetTransform().GetInverse();
        v.projection = g_projT;
        return v;
    }

    // The last drawn frame, top row first.
    void ReadFrame() {
        frame.assign(size_t(kWidth) * kHeight * 4, 0);
        ASSERT_TRUE(director->GetView()->ReadScreen(frame.data()));
    }
    // Draws the current state again without stepping, then reads it.
    void Redraw() {
        host::View* view = director->GetView();
        view->BeginFrame();
        if (host::FrameRenderer* r = view->GetFrameRenderer()) r->Render(director->GetRunningScene());
        ReadFrame();
    }
    Pixel At(const std::vector<unsigned char>& f, int x, int y) const {
        const unsigned char* p = f.data() + (size_t(y) * kWidth + size_t(x)) * 4;
        return Pixel{p[0], p[1], p[2]};
    }
    // Mean brightness (0..255, channel average) over a box of the frame.
    double Brightness(const layout::Rect& box) const {
        double sum = 0.0;
        int n = 0;
        for (int y = std::max(0, int(box.y0)); y < std::min(kHeight, int(box.y1)); ++y)
            for (int x = std::max(0, int(box.x0)); x < std::min(kWidth, int(box.x1)); ++x) {
                Pixel p = At(frame, x, y);
                sum += (p.r + p.g + p.b) / 3.0;
                ++n;
            }
        return n ? sum / n : 0.0;
    }
    // The bounds of the pixels that differ between two frames by more than
    // tolerance in any channel, within a box.
    layout::Rect Difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                            const layout::Rect& box, int tolerance = 24) const {
        layout::Rect out;
        for (int y = std::max(0, int(box.y0)); y < std::min(kHeight, int(box.y1)); ++y)
            for (int x = std::max(0, int(box.x0)); x < std::min(kWidth, int(box.x1)); ++x) {
                Pixel p = At(a, x, y), q = At(b, x, y);
                if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                    std::abs(p.b - q.b) > tolerance)
                    out.Add(float(x), float(y));
            }
        return out;
    }
    // What an element adds to the frame as drawn now: the bounds of the
    // pixels that change when hide() takes it away (show() puts it back).
    // This is what the player sees of it, shadows included and transparent
    // padding of its picture not.
    template <typename Hide, typename Show>
    layout::Rect Visible(Hide hide, Show show, const layout::Rect& box = layout::Rect(0, 0, kWidth, kHeight)) {
        Redraw();
        std::vector<unsigned char> with = frame;
        hide();
        Redraw();
        show();
        layout::Rect r = Difference(with, frame, box);
        frame = with;
        return r;
    }
    // The same for a sprite, text box or mesh, hidden by its shader state.
    template <typename T>
    layout::Rect VisibleOf(const T& node) {
        T& n = const_cast<T&>(node);
        const int shader = n.GetShader();
        return Visible([&] { n.SetShader(0); }, [&] { n.SetShader(shader); });
    }
    // An element of the tree (a button, a thumbnail), hidden by its render flag.
    layout::Rect VisibleElement(UIElement& e) {
        const int flags = e.GetFlags();
        return Visible([&] { e.SetFlags(flags & ~UI_RENDER); }, [&] { e.SetFlags(flags); });
    }

    // How much of what hide() takes away stands out from what lies behind
    // it: the share of the pixels it changes whose luminance moves by at
    // least 100 (of 255). A firm dark rim round bold letters gives a large
    // share; a thin rim round pale letters on a pale ground a small one.
    template <typename Hide, typename Show>
    double Contrast(Hide hide, Show show) {
        Redraw();
        std::vector<unsigned char> with = frame;
        hide();
        Redraw();
        show();
        int changed = 0, strong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Pixel p = At(with, x, y), q = At(frame, x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 24) continue;
                ++changed;
                if (std::fabs(Luminance(p) - Luminance(q)) >= 100.0) ++strong;
            }
        frame = with;
        return changed ? double(strong) / double(changed) : 0.0;
    }
    template <typename T>
    double ContrastOf(const T& node) {
        T& n = const_cast<T&>(node);
        const int shader = n.GetShader();
        return Contrast([&] { n.SetShader(0); }, [&] { n.SetShader(shader); });
    }
    // How much of its own bounds a sprite or text fills: bold figures fill
    // much of their box, thin ones little.
    template <typename T>
    double InkOf(const T& node) {
        T& n = const_cast<T&>(node);
        const int shader = n.GetShader();
        Redraw();
        std::vector<unsigned char> with = frame;
        n.SetShader(0);
        Redraw();
        n.SetShader(shader);
        layout::Rect box = Difference(with, frame, layout::Rect(0, 0, kWidth, kHeight));
        int ink = 0;
        for (int y = int(box.y0); y <= int(box.y1); ++y)
            for (int x = int(box.x0); x <= int(box.x1); ++x) {
                Pixel p = At(with, x, y), q = At(frame, x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) >= 24) ++ink;
            }
        frame = with;
        return box.Empty() ? 0.0 : double(ink) / ((box.Width() + 1.0) * (box.Height() + 1.0));
    }
    static double Luminance(const Pixel& p) { return 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b; }

    // Of the pixels an element of the tree shows (its solid ones, not its
    // soft rims), how many change when another is drawn too: 0 when the
    // other lies beside it or under it.
    struct Cover {
        int shown = 0;
        int covered = 0;
    };
    Cover Covering(UIElement& element, UIElement& other) {
        const int a = element.GetFlags(), b = other.GetFlags();
        other.SetFlags(b & ~UI_RENDER);
        Redraw();
        std::vector<unsigned char> alone = frame;
        element.SetFlags(a & ~UI_RENDER);
        Redraw();
        std::vector<unsigned char> neither = frame;
        element.SetFlags(a);
        other.SetFlags(b);
        Redraw();
        Cover c;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Pixel p = At(alone, x, y), q = At(neither, x, y), w = At(frame, x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 150) continue;
                ++c.shown;
                if (std::abs(p.r - w.r) + std::abs(p.g - w.g) + std::abs(p.b - w.b) >= 60) ++c.covered;
            }
        return c;
    }

    // Writes the last read frame where BRICKFALL_LAYOUT_SHOTS points, for a
    // person to look at; nothing when it is unset.
    void Keep(const char* name) {
        const char* folder = std::getenv("BRICKFALL_LAYOUT_SHOTS");
        if (!folder || frame.empty()) return;
        std::string path = std::string(folder) + "/" + name + ".png";
        std::vector<unsigned char> opaque(frame);
        for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
        host::WritePng(path.c_str(), opaque.data(), kWidth, kHeight);
    }
};

}  // namespace realgame
