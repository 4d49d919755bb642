// play_bot --plan NAME --out REPLAY --marks MARKS [brickfall options]: plays
// the game headless the way a careful player would, and writes what it did as
// an input replay, so that brickfall replays it touch for touch. Where a
// screen worth a picture is reached it notes the frame and the part of the
// screen to look at in MARKS ("label frame x y w h skin": display pixels,
// and the skin index the screen shows, -1 for none).
//
// It reads the board to decide (so the tuning and the seed may change), and
// touches only through the replay: each frame's lines go to the host's
// replay before that frame's input, exactly as brickfall will read them back.
//
// Plans:
//   arcade  an Arcade round from the menu to victory: every brick tapped, the
//           bonus stages played, the fourth wave let through for the continue
//           offer (a heart, or the video), the victory, the game-over box,
//           the unlock reveal of the Arcade brick, the menu.
//   claw    an Endless round lost on purpose, the win-prize button on the
//           game-over box, the claw machine's prize, the menu.
//   face    a new player: the carousel to the face brick, the photo editor
//           (a photo taken, dragged and back, turned left and back), the
//           menu, an Endless round with the face brick falling.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "gameplay/brick_prize.h"
#include "gameplay/challenge.h"
#include "gameplay/game_over.h"
#include "gameplay/game_ui.h"
#include "gameplay/grid.h"
#include "gameplay/revive.h"
#include "gameplay/tutorial.h"
#include "gameplay/victory.h"
#include "gameplay/win_prize.h"
#include "graphics/camera.h"
#include "menus/brick_unlock.h"
#include "menus/game_hooks.h"
#include "menus/main_menu.h"
#include "platform/host/director.h"
#include "platform/host/environment.h"
#include "platform/host/log.h"
#include "platform/host/options.h"
#include "platform/host/paths.h"
#include "platform/host/random.h"
#include "platform/java/stand_ins.h"
#include "shell/app_shell.h"
#include "shell/game_globals.h"
#include "shell/save_state.h"
#include "graphics/graphics.h"
#include "shell/view_state.h"

namespace {

const int kMenuReady = 450;  // the intro is over and the menu takes taps
const int kTapGap = 5;       // frames between two taps of the board
const int kLoseWave = 3;     // Arcade: the fourth wave is let through once

// A display pixel and the world point a touch there lands on, both ways: the
// touch conversion is affine on the plane it maps to.
struct ScreenMap {
    Vector3 origin, dx, dy;
    template <typename ToWorld>
    explicit ScreenMap(ToWorld toWorld)
        : origin(toWorld(0.0f, 0.0f)), dx(toWorld(1.0f, 0.0f) - origin), dy(toWorld(0.0f, 1.0f) - origin) {}
    void ToScreen(const Vector3& w, float& x, float& y) const {
        const float det = dx.x * dy.y - dx.y * dy.x;
        const float px = w.x - origin.x, py = w.y - origin.y;
        x = (px * dy.y - py * dy.x) / det;
        y = (dx.x * py - dx.y * px) / det;
    }
};

ScreenMap BoardMap() {
    return ScreenMap([](float x, float y) { return InputToWorld(g_viewT, x, y); });
}

class Bot {
public:
    explicit Bot(const std::string& plan) : plan(plan) {}

    // The lines for this frame; empty when nothing is touched.
    std::string Step(int f) {
        frame = f;
        lines.clear();
        for (size_t i = 0; i < later.size();)
            if (later[i].first <= frame) {
                Line(later[i].second);
                later.erase(later.begin() + long(i));
            } else {
                ++i;
            }
        if (!done) {
            if (plan == "arcade") Arcade();
            else if (plan == "claw") Claw();
            else if (plan == "face") Face();
        }
        replay += lines;
        return lines;
    }
    bool Finished() const { return done && later.empty(); }
    const std::string& Replay() const { return replay; }
    const std::string& Marks() const { return marks; }
    bool Reached(const std::string& label) const { return marked.count(label) != 0; }

private:
    void Line(const std::string& text) { lines += std::to_string(frame) + " " + text + "\n"; }

    // A touch down now and up two frames later.
    void Tap(float x, float y) {
        const int id = nextId++ % 4;
        char at[64];
        std::snprintf(at, sizeof at, "%d:%d,%d", id, int(std::lround(x)), int(std::lround(y)));
        Line(std::string("down ") + at);
        later.push_back({frame + 2, std::string("up ") + at});
        lastTap = frame;
    }
    // A finger drawn from one point to another over the given frames.
    void Drag(float x0, float y0, float x1, float y1, int frames) {
        char at[64];
        std::snprintf(at, sizeof at, "4:%d,%d", int(x0), int(y0));
        Line(std::string("down ") + at);
        for (int i = 1; i <= frames; ++i) {
            std::snprintf(at, sizeof at, "4:%d,%d", int(x0 + (x1 - x0) * i / frames), int(y0 + (y1 - y0) * i / frames));
            later.push_back({frame + i, std::string(i < frames ? "move " : "up ") + at});
        }
        lastTap = frame + frames;
    }
    // Where a touch presses the button: the middle of the display pixels
    // its own hit test takes. False when none does.
    bool TapButton(const Button& b) {
        const int w = GetDisplayWidth(), h = GetDisplayHeight();
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 2; y < h; y += 4)
            for (int x = 2; x < w; x += 4)
                if (b.Contains(x, y)) sx += x, sy += y, ++n;
        if (n == 0) return false;
        Tap(float(sx / n), float(sy / n));
        return true;
    }
    // Notes the frame once, with the part of the screen to look at.
    void Mark(const std::string& label, float x, float y, float w, float h, int skin = -1) {
        if (marked.count(label)) return;
        marked[label] = frame;
        char line[160];
        std::snprintf(line, sizeof line, "%s %d %d %d %d %d %d\n", label.c_str(), frame, int(x), int(y), int(w), int(h),
                      skin);
        marks += line;
    }
    // The editor's big face, in the middle of the screen at one and a half
    // times a small brick.
    void MarkEditor(const std::string& label) {
        const float cx = 0.5f * GetDisplayWidth(), cy = 0.5f * GetDisplayHeight();
        Mark(label, cx - 1.2f * gBrickW, cy - 1.2f * gBrickH, 2.4f * gBrickW, 2.4f * gBrickH);
    }
    void MarkScreen(const std::string& label, int skin = -1) {
        Mark(label, 0, 0, float(GetDisplayWidth()), float(GetDisplayHeight()), skin);
    }
    // Frames since a step was first seen; the step is noted now if new.
    int Since(const std::string& step) {
        std::map<std::string, int>::iterator it = seen.find(step);
        if (it == seen.end()) it = seen.insert({step, frame}).first;
        return frame - it->second;
    }
    bool Ready() const { return frame - lastTap >= kTapGap; }

    bool TapMode(int mode) {
        MainMenu* menu = UI::pMenuUI;
        if (!menu || !menu->GetParent() || frame < kMenuReady) return false;
        for (int i = 0; i < menu->GetModeButtonCount(); ++i)
            if (menu->GetModeButton(i).GetMode() == mode) return TapButton(menu->GetModeButton(i).GetButton());
        return false;
    }
    bool InRound() const { return UI::pGameUI && UI::pGameUI->GetScreenState() != GameUI::SCREEN_CLOSED; }

    // The how-to panel of a first round: read, then OK. True while it is up.
    bool HowTo(GameUI& game) {
        TutorialMenu& howTo = game.GetHowTo();
        if (!game.HasElement(&howTo) || howTo.GetState() != TutorialMenu::STATE_OPEN) return false;
        if (Since("howto") > 30 && Ready()) TapButton(howTo.GetOkButton());
        return true;
    }

    // The lowest brick worth a tap that is wholly on screen, or the lowest
    // thrown brick of a bonus stage.
    void PlayBoard(bool letThrough) {
        GameUI& game = *UI::pGameUI;
        Grid& grid = game.GetGrid();
        if (HowTo(game) || !Ready()) return;
        const ScreenMap map = BoardMap();
        float x = 0, y = 0;
        if (grid.stage == STAGE_PLAYING && !letThrough) {
            const Brick* best = nullptr;
            for (int i = 0; i < grid.bricks.Count(); ++i) {
                const Brick& b = grid.bricks[i];
                if (!b.IsLive() || b.type == BRICK_BOMB) continue;
                const Vector3 p = b.GetDrawPos();
                if (p.y < gMinPos.y + 0.6f * gBrickH || p.y > grid.deathLine - 0.1f * gBrickH) continue;
                if (!best || p.y > best->GetDrawPos().y) best = &b;
            }
            if (!best) return;
            map.ToScreen(best->GetDrawPos(), x, y);
            Tap(x, y);
        } else if (grid.challenge.GetState() == Challenge::STATE_PLAY) {
            Challenge& c = grid.challenge;
            const Nox::Transform& proj = c.GetProjection();
            const ScreenMap stage(
                [&proj](float sx, float sy) { return InputToWorld(g_viewT, proj, 1.0f, sx, sy, 0.0f); });
            const Challenge::Object* best = nullptr;
            for (int i = 0; i < c.GetObjectCount(); ++i) {
                const Challenge::Object& o = c.GetObject(i);
                if (o.state != Challenge::Object::IN_AIR || o.time < 0.0f || !o.IsBrick()) continue;
                if (o.pos.y > gMaxPos.y - 0.3f * gBrickH || o.pos.y < gMinPos.y + 0.6f * gBrickH) continue;
                if (!best || o.pos.y > best->pos.y) best = &o;
            }
            if (!best) return;
            stage.ToScreen(best->pos, x, y);
            Tap(x, y);
        }
    }

    void Arcade() {
        if (!InRound()) {
            if (!Reached("round")) {
                if (Since("menu") > 0 && TapMode(MODE_ARCADE)) Mark("round", 0, 0, 0, 0);
                return;
            }
            ArcadeAfter();
            return;
        }
        GameUI& game = *UI::pGameUI;
        Grid& grid = game.GetGrid();
        // The first bonus stage, while its bricks fly.
        if (grid.challenge.GetState() == Challenge::STATE_PLAY && Since("bonus") == 90) MarkScreen("bonus");
        Revive& revive = grid.revive;
        if (grid.stage == STAGE_CONTINUE && revive.GetState() == Revive::STATE_OFFER) {
            if (Since("continue") == 40) MarkScreen("continue");
            if (Since("continue") > 60 && Ready()) {
                const bool hearts = SaveState::GetInstance()->GetRoundData().hearts > 0;
                TapButton(hearts ? revive.GetHeartButton() : revive.GetWatchButton());
            }
            return;
        }
        if (grid.stage == STAGE_CONTINUE_SWEEP) losing = false;
        Victory& victory = game.GetVictory();
        if (game.HasElement(&victory) && victory.GetState() == Victory::STATE_SHOWN) {
            if (Since("victory") == 30) MarkScreen("victory");
            if (Since("victory") > 50 && Ready()) TapButton(victory.GetOkButton());
            return;
        }
        GameOverBox& box = game.GetGameOver();
        if (game.HasElement(&box) && box.GetState() == GameOverBox::STATE_SHOWN) {
            if (Since("gameover") > 90 && Ready()) TapButton(box.GetOkButton());
            return;
        }
        if (grid.stage == STAGE_PLAYING && grid.GetWave() == kLoseWave && !Reached("continue")) losing = true;
        PlayBoard(losing);
    }
    // Back in the menu after the round: the reveal of the Arcade brick.
    void ArcadeAfter() {
        MainMenu* menu = UI::pMenuUI;
        if (!menu) return;
        BrickUnlock& reveal = menu->GetBrickUnlock();
        if (reveal.GetState() == BrickUnlock::STATE_SHOWN && reveal.IsCaptured()) {
            if (Since("reveal") == 40) MarkScreen("reveal", SaveState::GetInstance()->GetUserData().selectedSkin);
            if (Since("reveal") > 60 && Ready()) TapButton(reveal.GetOkButton());
        } else if (Reached("reveal") && reveal.GetState() == BrickUnlock::STATE_CLOSED && Since("home") > 60) {
            Quit();
        }
    }

    void Claw() {
        BrickPrize* claw = UI::pClawUI;
        if (claw && claw->GetState() > BrickPrize::STATE_CLOSED) {
            if (claw->GetState() == BrickPrize::STATE_SHOWN) {
                if (Since("claw") == 90) MarkScreen("claw", claw->GetPrize());
                if (Since("claw") > 110 && Ready()) TapButton(claw->GetOkayButton());
            }
            return;
        }
        if (!InRound()) {
            if (!Reached("round")) {
                if (TapMode(MODE_ENDLESS)) Mark("round", 0, 0, 0, 0);
            } else if (Reached("claw") && Since("home") > 60) {
                Quit();
            }
            return;
        }
        GameUI& game = *UI::pGameUI;
        Grid& grid = game.GetGrid();
        GameOverBox& box = game.GetGameOver();
        if (game.HasElement(&box) && box.GetState() == GameOverBox::STATE_SHOWN) {
            if (Since("gameover") > 90 && Ready() && !Reached("prize")) {
                if (TapButton(box.GetPrizeWidget().GetButton())) Mark("prize", 0, 0, 0, 0);
            } else if (Reached("claw") && Since("box again") > 60 && Ready()) {
                TapButton(box.GetOkButton());
            }
            return;
        }
        // One tap on nothing ends an Endless round: in the middle of a column
        // gap, away from every brick.
        if (grid.stage == STAGE_PLAYING && Since("playing") > 200 && !Reached("miss") && Ready()) {
            const ScreenMap map = BoardMap();
            for (float y = 300; y < 900; y += 50) {
                const Vector3 w = InputToWorld(g_viewT, 384.0f, y);
                bool clear = true;
                for (int i = 0; i < grid.bricks.Count(); ++i) {
                    const Brick& b = grid.bricks[i];
                    const Vector3 p = b.GetDrawPos();
                    if (b.active && std::fabs(p.x - w.x) < gBrickW && std::fabs(p.y - w.y) < gBrickH) clear = false;
                }
                if (!clear) continue;
                float x, sy;
                map.ToScreen(w, x, sy);
                Tap(x, sy);
                Mark("miss", 0, 0, 0, 0);
                break;
            }
        }
    }

    void Face() {
        // The carousel dragged two bricks right: the face brick in the middle.
        if (frame == kMenuReady) Drag(300, 525, 700, 525, 20);
        // Customise, under the centred face brick; then the camera's photo.
        if (frame == 850) Tap(384, 632);
        if (frame == 1050) Tap(384, 853);
        if (frame == 1150) MarkEditor("editor");
        // A drag to the right moves the photo with the finger; the same drag
        // back puts it where it was.
        if (frame == 1170) Drag(200, 420, 440, 420, 12);
        if (frame == 1230) MarkEditor("editor_drag");
        if (frame == 1250) Drag(440, 420, 200, 420, 12);
        // Turn left: a quarter turn counter-clockwise, then back.
        if (frame == 1300) Tap(72, 640);
        if (frame == 1350) MarkEditor("editor_turn");
        if (frame == 1370) Tap(696, 640);
        if (frame == 1420) Tap(55, 965);  // back to the menu
        if (frame < 1520) return;
        if (!InRound()) {
            if (!Reached("round") && TapMode(MODE_ENDLESS)) Mark("round", 0, 0, 0, 0);
            return;
        }
        GameUI& game = *UI::pGameUI;
        Grid& grid = game.GetGrid();
        if (HowTo(game)) return;
        // A face brick wholly on screen, in the middle third.
        for (int i = 0; i < grid.bricks.Count() && grid.stage == STAGE_PLAYING; ++i) {
            const Brick& b = grid.bricks[i];
            const Vector3 p = b.GetDrawPos();
            if (!b.IsLive() || b.type != BRICK_NORMAL) continue;
            if (p.y < -0.3f * (gMaxPos.y - gMinPos.y) || p.y > 0.2f * (gMaxPos.y - gMinPos.y)) continue;
            float x, y;
            BoardMap().ToScreen(p, x, y);
            Mark("board_face", x - 0.75f * gBrickW, y - 0.75f * gBrickH, 1.5f * gBrickW, 1.5f * gBrickH);
            Quit();
            return;
        }
    }

    // A few frames on, so the last frame noted is still drawn.
    void Quit() {
        later.push_back({frame + 10, "quit"});
        done = true;
    }

    std::string plan;
    int frame = 0;
    int nextId = 0;
    int lastTap = -100;
    bool losing = false;
    bool done = false;
    std::string lines, replay, marks;
    std::vector<std::pair<int, std::string>> later;
    std::map<std::string, int> seen;
    std::map<std::string, int> marked;
};

Bot* g_bot = nullptr;

// Each frame's lines go to the host's replay before the frame's input.
void StartHook() {
    AppShellStartHook();
    host::Director* director = host::Director::Get();
    director->AddFrameDrain([director]() {
        std::string lines = g_bot->Step(director->GetFrameNumber());
        if (lines.empty()) return;
        host::ReplayScript script;
        std::string error;
        if (!script.Parse(lines, "play_bot", error)) {
            host::Log("play_bot", "%s", error.c_str());
            director->End();
            return;
        }
        director->SetReplay(script);
    });
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::string plan, out, marks;
    std::vector<const char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--plan" || a == "--out" || a == "--marks") && i + 1 < argc) {
            (a == "--plan" ? plan : a == "--out" ? out : marks) = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    if ((plan != "arcade" && plan != "claw" && plan != "face") || out.empty() || marks.empty()) {
        std::fprintf(stderr, "usage: play_bot --plan arcade|claw|face --out REPLAY --marks MARKS [brickfall options]\n");
        return 2;
    }
    host::Options options;
    std::string error;
    if (!host::ParseOptions(int(rest.size()), rest.data(), options, error)) {
        std::fprintf(stderr, "play_bot: %s\n", error.c_str());
        return 2;
    }
    host::ApplyEnvironment();
    if (!options.assetsDir.empty()) host::SetAssetRoot(options.assetsDir);
    if (!options.dataDir.empty()) host::SetDataDir(options.dataDir);
    if (options.hasSeed) host::SeedRandom(options.seed);
    host::MakeWritablePath();
    java::RegisterStandIns();
    if (!options.photoFile.empty()) java::SetPhotoFile(options.photoFile);
    SetSceneDirectorHooks(GetGameHooks());
    Bot bot(plan);
    g_bot = &bot;
    int status = host::RunApplication(options, StartHook, AppShellShutdownHook);
    java::UnregisterStandIns();
    g_bot = nullptr;
    if (!WriteText(out, "# Written by play_bot --plan " + plan + "\n" + bot.Replay()) || !WriteText(marks, bot.Marks())) {
        std::fprintf(stderr, "play_bot: cannot write %s or %s\n", out.c_str(), marks.c_str());
        return 1;
    }
    if (status == 0 && !bot.Finished()) {
        std::fprintf(stderr, "play_bot: the %s plan did not finish in the frames given\n", plan.c_str());
        return 1;
    }
    return status;
}
