// The real game's frame cost: one headless run of a first session that sits
// on the main menu, then plays an Endless round (the probe's player taps the
// bricks), with a counting layer under GL and a heap counter. For the menu
// and for the round after its first seconds it reports, per frame: the frame
// thread's CPU time (update and draw calls, present left out) and the GL
// driver's part of it, the GL calls by kind with the redundant state calls
// (those that set what was already set), the heap allocations of the game and
// of the driver, and the GL entry points called most.
//
//   bench_game [--menu FRAMES] [--round FRAMES] [--warmup FRAMES] [--seed N] [--replay FILE]
//              [--trace-allocations N]
//
// --replay writes the round's input as a replay file for brickfall --input;
// --trace-allocations prints the call stacks of the first N game allocations
// of each window (addresses for addr2line).
// A benchmark, not a test: it prints figures and checks nothing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/probe/game_probe.h"

namespace {

const int kMenuOpen = 420;  // the brick-wall intro is over and the menu is up

struct Window {
    const char* name;
    int first;  // frames first..last
    int last;
    std::vector<long> functionCalls;  // per entry point, at first and at last + 1
    std::vector<long> functionRedundant;
    std::vector<long> endCalls;
    std::vector<long> endRedundant;
};

std::vector<long> Snapshot(bool redundant) {
    std::vector<long> v(size_t(probe::GlFunctionCount()));
    for (int i = 0; i < probe::GlFunctionCount(); ++i)
        v[size_t(i)] = redundant ? probe::GlFunctionRedundant(i) : probe::GlFunctionCalls(i);
    return v;
}

// Plays the round and snapshots the per-function counts at the windows' edges.
class BenchPlayer : public probe::FramePlayer {
public:
    BenchPlayer(int startFrame, std::vector<Window>* windows) : player(startFrame), windows_(windows) {}
    void Play(int frame) override {
        for (Window& w : *windows_) {
            if (frame == w.first) {
                w.functionCalls = Snapshot(false);
                w.functionRedundant = Snapshot(true);
                if (traces > 0) {
                    probe::PrintHeapTraces();
                    std::fprintf(stderr, "-- %s from frame %d\n", w.name, frame);
                    probe::TraceHeap(traces);
                }
            }
            if (frame == w.last + 1) {
                w.endCalls = Snapshot(false);
                w.endRedundant = Snapshot(true);
            }
        }
        player.Play(frame);
    }
    probe::EndlessPlayer player;
    int traces = 0;

private:
    std::vector<Window>* windows_;
};

double Percent(long part, long whole) { return whole > 0 ? 100.0 * double(part) / double(whole) : 0.0; }

void Report(const Window& w, const std::vector<probe::FrameSample>& samples) {
    double cpu = 0, gl = 0, cpuMax = 0;
    probe::GlCounts sum;
    long alloc = 0, allocMax = 0, allocFrames = 0, driverAlloc = 0;
    int n = 0;
    for (const probe::FrameSample& s : samples) {
        if (s.frame < w.first || s.frame > w.last || !s.drawn) continue;
        ++n;
        cpu += s.cpuSeconds;
        gl += s.glSeconds;
        cpuMax = std::max(cpuMax, s.cpuSeconds - s.glSeconds);
        sum.calls += s.gl.calls;
        for (int k = 0; k < probe::GL_KIND_COUNT; ++k) sum.kind[k] += s.gl.kind[k];
        sum.redundantState += s.gl.redundantState;
        sum.redundantUniform += s.gl.redundantUniform;
        alloc += s.heap.game;
        allocMax = std::max(allocMax, s.heap.game);
        allocFrames += s.heap.game > 0;
        driverAlloc += s.heap.driver;
    }
    if (n == 0) {
        std::printf("%s: no frames\n", w.name);
        return;
    }
    double f = double(n);
    std::printf("\n%s: frames %d-%d (%d drawn)\n", w.name, w.first, w.last, n);
    std::printf("  CPU per frame (frame thread)  %8.3f ms   GL driver %8.3f ms   game %8.3f ms (max %.3f)\n",
                1e3 * cpu / f, 1e3 * gl / f, 1e3 * (cpu - gl) / f, 1e3 * cpuMax);
    std::printf("  GL calls per frame            %8.1f\n", sum.calls / f);
    std::printf("    draws                       %8.1f\n", sum.kind[probe::GL_KIND_DRAW] / f);
    std::printf("    state changes               %8.1f   redundant %8.1f (%.1f %%)\n",
                sum.kind[probe::GL_KIND_STATE] / f, sum.redundantState / f,
                Percent(sum.redundantState, sum.kind[probe::GL_KIND_STATE]));
    std::printf("    uniforms                    %8.1f   redundant %8.1f (%.1f %%)\n",
                sum.kind[probe::GL_KIND_UNIFORM] / f, sum.redundantUniform / f,
                Percent(sum.redundantUniform, sum.kind[probe::GL_KIND_UNIFORM]));
    std::printf("    uploads                     %8.1f\n", sum.kind[probe::GL_KIND_UPLOAD] / f);
    std::printf("    queries                     %8.1f\n", sum.kind[probe::GL_KIND_QUERY] / f);
    std::printf("    other                       %8.1f\n", sum.kind[probe::GL_KIND_OTHER] / f);
    std::printf("  heap allocations per frame    %8.2f   (max %ld, %ld of %d frames)   driver %.2f\n", alloc / f,
                allocMax, allocFrames, n, driverAlloc / f);
    if (allocFrames > 0) {
        std::printf("    in frames");
        int listed = 0;
        for (const probe::FrameSample& s : samples) {
            if (s.frame < w.first || s.frame > w.last || s.heap.game == 0) continue;
            if (listed++ == 10) {
                std::printf(" ...");
                break;
            }
            std::printf(" %d (%ld)", s.frame, s.heap.game);
        }
        std::printf("\n");
    }
    if (w.endCalls.empty() || w.functionCalls.empty()) return;
    struct Entry {
        int index;
        long calls, redundant;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < probe::GlFunctionCount(); ++i) {
        long c = w.endCalls[size_t(i)] - w.functionCalls[size_t(i)];
        long r = w.endRedundant[size_t(i)] - w.functionRedundant[size_t(i)];
        if (c > 0) entries.push_back(Entry{i, c, r});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.calls > b.calls; });
    std::printf("  entry points per frame (redundant):\n");
    for (size_t i = 0; i < entries.size() && i < 14; ++i)
        std::printf("    %-28s %8.1f (%.1f)\n", probe::GlFunctionName(entries[i].index), entries[i].calls / f,
                    entries[i].redundant / f);
}

int Number(const char* text) { return std::atoi(text); }

}  // namespace

int main(int argc, char** argv) {
    int menuFrames = 600, roundFrames = 3000, warmup = 600;
    unsigned seed = 1;
    std::string replay;
    int traces = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--menu")) menuFrames = Number(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--round")) roundFrames = Number(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--warmup")) warmup = Number(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed")) seed = unsigned(Number(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--replay")) replay = argv[i + 1];
        else if (!std::strcmp(argv[i], "--trace-allocations")) traces = Number(argv[i + 1]);
        else {
            std::fprintf(stderr,
                         "usage: %s [--menu N] [--round N] [--warmup N] [--seed N] [--replay FILE] "
                         "[--trace-allocations N]\n",
                         argv[0]);
            return 2;
        }
    }
    int start = kMenuOpen + menuFrames;
    // The round plays from about 130 frames after Endless was pressed.
    int roundFrom = start + 130 + warmup;
    std::vector<Window> windows = {
        {"menu", kMenuOpen, start - 1, {}, {}, {}, {}},
        {"Endless round", roundFrom, roundFrom + roundFrames - 1, {}, {}, {}, {}},
    };
    BenchPlayer player(start, &windows);
    player.traces = traces;
    probe::ProbeSettings settings;
    settings.frames = roundFrom + roundFrames;
    settings.seed = seed;
    char dir[] = "/tmp/bench_game_XXXXXX";
    if (!mkdtemp(dir)) return 1;
    settings.dataDir = dir;
    std::vector<probe::FrameSample> samples;
    int status = probe::RunProbedGame(settings, &player, &samples);
    if (traces > 0) probe::PrintHeapTraces();
    std::string clean = std::string("rm -rf '") + dir + "'";
    if (std::system(clean.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", dir);
    if (!replay.empty() && !player.player.WriteReplay(replay)) std::fprintf(stderr, "could not write %s\n", replay.c_str());
    std::printf("bench_game: exit status %d, seed %u, %d taps; round playing from frame %d to %d\n", status, seed,
                player.player.Taps(), player.player.RoundStart(), player.player.LastPlaying());
    if (!probe::HeapCountingWorks()) std::printf("(heap counts need a build without the sanitizer)\n");
    for (const Window& w : windows) Report(w, samples);
    return status;
}
