/*
 * Runs the game with an observer that takes readings at the start, after the drawing and at the
 * end of a frame, and stores the differences as one sample per frame. A player, if given, acts
 * before the first reading, so its own work is not measured. The player here turns board positions
 * into screen touches, feeds them to the host as replay events and keeps the same touches as text,
 * which can be saved as an input file.
 */
#include "tests/support/probe/game_probe.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/run_game.h"
#include "effects/effect_list.h"
#include "gameplay/brick.h"
#include "gameplay/game_ui.h"
#include "gameplay/grid.h"
#include "graphics/graphics.h"
#include "platform/host/replay.h"
#include "shell/game_globals.h"
#include "shell/view_state.h"

#ifndef BRICKFALL_ASSETS_DIR
#error "BRICKFALL_ASSETS_DIR names the built content"
#endif

namespace probe {

namespace {

// Counts only time this thread spends running, so sleeping and the work of other threads stay out.
double ThreadCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

class Observer : public host::FrameObserver {
public:
    Observer(const ProbeSettings& settings, FramePlayer* player, std::vector<FrameSample>* samples)
        : settings_(settings), player_(player), samples_(samples) {
        samples_->clear();
        // Room is made up front so that storing samples does not keep regrowing the vector during
        // the run.
        samples_->reserve(size_t(settings.frames) + 1);
    }

    void FrameBegin(int frame) override {
        if (player_) player_->Play(frame);
        current_ = FrameSample();
        current_.frame = frame;
        gl_ = GlTotals();
        heap_ = HeapTotals();
        cpu_ = ThreadCpuSeconds();
        // Switched on last, and off first in FrameEnd, so that the probe's own work, such as
        // storing the sample, falls outside the counted span.
        CountHeapOnThisThread(true);
    }

    void FrameDrawn(int) override {
        current_.drawn = true;
        current_.cpuSeconds = ThreadCpuSeconds() - cpu_;
        current_.glSeconds = GlTotals().seconds - gl_.seconds;
    }

    void FrameEnd(int frame) override {
        CountHeapOnThisThread(false);
        // The difference below would bring in GL time spent after the drawing, so the value from
        // FrameDrawn is kept and put back. The call counts do cover the whole frame.
        double seconds = current_.glSeconds;
        current_.gl = Difference(GlTotals(), gl_);
        current_.gl.seconds = seconds;
        current_.heap.game = HeapTotals().game - heap_.game;
        current_.heap.driver = HeapTotals().driver - heap_.driver;
        // The first test also keeps the modulo from dividing by zero. With rssEvery 60, frames 0,
        // 60 and 120 are sampled.
        if (settings_.rssEvery > 0 && frame % settings_.rssEvery == 0) current_.rssKb = ResidentKb();
        samples_->push_back(current_);
    }

private:
    const ProbeSettings& settings_;
    FramePlayer* player_;
    std::vector<FrameSample>* samples_;
    FrameSample current_;
    GlCounts gl_;
    HeapCounts heap_;
    double cpu_ = 0.0;
};

// World point on the board (z 0) to view pixels: the inverse of the round
// screen's touch mapping.
void BoardToView(const Vector3& world, float* x, float* y) {
    Vector3 v = world;
    g_viewT.TransformPos(v);
    // The view is 1024 units high: on a display 2048 pixels high s is 0.5, so a point 100 units
    // right of the centre lands 200 pixels right of it.
    float s = 1024.0f / float(g_displayHeight);
    *x = v.x / s + float(g_displayWidth) * 0.5f;
    *y = v.y / s + float(g_displayHeight) * 0.5f;
}

}  // namespace

long ResidentKb() {
    // /proc/self/statm: size resident ... in pages. Read without the heap.
    int fd = open("/proc/self/statm", O_RDONLY);
    if (fd < 0) return 0;
    char text[128];
    ssize_t n = read(fd, text, sizeof(text) - 1);
    close(fd);
    if (n <= 0) return 0;
    text[n] = '\0';
    char* end = nullptr;
    // This first parse only moves end past the size field; the next one reads the resident pages.
    std::strtol(text, &end, 10);
    long pages = std::strtol(end, nullptr, 10);
    return pages * (sysconf(_SC_PAGESIZE) / 1024);
}

int RunProbedGame(const ProbeSettings& settings, FramePlayer* player, std::vector<FrameSample>* samples) {
    host::Options options;
    options.headless = true;
    options.frames = settings.frames;
    options.hasSeed = true;
    options.seed = settings.seed;
    options.assetsDir = BRICKFALL_ASSETS_DIR;
    options.dataDir = settings.dataDir;
    options.inputFile = settings.inputFile;
    Observer observer(settings, player, samples);
    host::SetFrameObserver(&observer);
    int status = RunGame(options);
    // The observer is a local object, so it is detached before it goes out of scope.
    host::SetFrameObserver(nullptr);
    return status;
}

void EndlessPlayer::Touch(int frame, const char* phase, float x, float y) {
    host::ReplayEvent e;
    e.frame = frame;
    e.kind = host::ReplayEvent::TOUCHES;
    // Only the first letter is looked at; anything but 'd' lifts the finger.
    bool down = phase[0] == 'd';
    e.phase = down ? host::TouchEvent::BEGAN : host::TouchEvent::ENDED;
    host::TouchInput t;
    t.source = host::ReplayScript::SourceOf(0);
    t.x = x;
    t.y = y;
    t.force = 1.0f;
    e.touches.push_back(t);
    host::Director::Get()->AddReplayEvent(e);
    char line[64];
    // Gives lines such as "450 down 0:384,700", with the coordinates rounded to whole pixels.
    std::snprintf(line, sizeof line, "%d %s 0:%.0f,%.0f\n", frame, phase, x, y);
    replay_ += line;
    if (down) {
        downFrame_ = frame;
        downX_ = x;
        downY_ = y;
    } else {
        downFrame_ = -1;
    }
}

bool EndlessPlayer::TapBrick(int frame) {
    if (UI::pGameUI == nullptr || !UI::pGameUI->IsPlayable()) return false;
    Grid& grid = UI::pGameUI->GetGrid();
    if (grid.GetStage() != STAGE_PLAYING) return false;
    if (roundStart_ == 0) roundStart_ = frame;
    lastPlaying_ = frame;
    const Brick* pick = nullptr;
    for (int i = 0; i < grid.bricks.Count(); ++i) {
        const Brick& b = grid.bricks[i];
        if (!b.IsLive() || b.type == BRICK_BOMB) continue;
        // Only bricks well inside the screen: a touch off the board is a miss.
        Vector3 at = b.mesh.GetTransform().GetPos();
        if (at.y < gMinPos.y + gBrickH || at.y > gMaxPos.y - gBrickH) continue;
        // Larger y is lower on the board; on a tie the brick found first stays.
        if (pick == nullptr || at.y > pick->mesh.GetTransform().GetPos().y) pick = &b;
    }
    if (pick == nullptr) return false;
    float x, y;
    BoardToView(pick->mesh.GetTransform().GetPos(), &x, &y);
    Touch(frame, "down", x, y);
    ++taps_;
    return true;
}

void EndlessPlayer::Play(int frame) {
    // Lifting comes before everything else, which sets the rhythm: down at frame 600, up at 601,
    // the next brick at 602.
    if (downFrame_ >= 0) {
        // Every touch lifts the frame after it went down.
        Touch(frame, "up", downX_, downY_);
        return;
    }
    // Endless on the main menu, then the how-to panel of the mode's first round.
    if (frame == startFrame_) {
        Touch(frame, "down", 384, 700);
        return;
    }
    if (frame == startFrame_ + 70) {
        Touch(frame, "down", 384, 757);
        return;
    }
    TapBrick(frame);
}

bool EndlessPlayer::WriteReplay(const std::string& path) const {
    FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr) return false;
    std::fputs("# An Endless round played by the probe's player (--seed as in the run).\n", f);
    std::fputs(replay_.c_str(), f);
    // Buffered text may only reach the disk here, so a failed close counts as a failed write.
    return std::fclose(f) == 0;
}

}  // namespace probe
