// Runs the real game in this process (headless, fixed step, the built
// content) and measures every frame: the frame thread's CPU time and the
// part of it spent in the GL driver, the GL calls (gl_count.h) and the heap
// allocations (heap_count.h), and now and then the resident memory. A
// player can be attached that plays a round the way a person would.
// One run per process: the game's globals do not start over.
#pragma once

#include <string>
#include <vector>

#include "platform/host/director.h"
#include "tests/support/probe/gl_count.h"
#include "tests/support/probe/heap_count.h"

namespace probe {

struct FrameSample {
    int frame = 0;
    bool drawn = false;
    double cpuSeconds = 0.0;  // frame thread CPU from the frame's start to its last draw call
    double glSeconds = 0.0;   // the driver's share of that (wall time inside GL calls)
    GlCounts gl;              // the whole frame, present included
    HeapCounts heap;          // the whole frame, on the frame thread
    long rssKb = 0;           // resident memory after the frame; 0 when not sampled
};

// Acts at the start of a frame, before the frame's input is delivered.
class FramePlayer {
public:
    virtual ~FramePlayer() {}
    virtual void Play(int frame) = 0;
};

struct ProbeSettings {
    int frames = 600;
    unsigned seed = 1;
    std::string dataDir;    // emptied and used as the writable folder
    std::string inputFile;  // a replay, optional
    int rssEvery = 0;       // sample the resident memory every n frames (0: never)
};

// Runs the game; returns its exit status. samples gets one entry per frame.
int RunProbedGame(const ProbeSettings& settings, FramePlayer* player, std::vector<FrameSample>* samples);

// Resident memory of this process in KiB.
long ResidentKb();

// Plays the Endless round: at the menu it taps the Endless button and the
// how-to panel's OK, then taps the lowest live brick that is no bomb, one tap
// every other frame, for as long as the round lasts. Every touch goes
// through the frame's replay, and the whole input can be written out as a
// replay file for brickfall --input.
class EndlessPlayer : public FramePlayer {
public:
    // The menu is up by frame 420 of a first session; the player presses
    // Endless at startFrame and the how-to panel's OK 70 frames later.
    explicit EndlessPlayer(int startFrame = 450) : startFrame_(startFrame) {}
    void Play(int frame) override;

    int Taps() const { return taps_; }
    // The frame the round was seen playing first; 0 before.
    int RoundStart() const { return roundStart_; }
    // The last frame at which the round was still playing.
    int LastPlaying() const { return lastPlaying_; }
    bool WriteReplay(const std::string& path) const;

private:
    void Touch(int frame, const char* phase, float x, float y);
    bool TapBrick(int frame);

    int startFrame_;
    std::string replay_;
    int downFrame_ = -1;
    float downX_ = 0.0f, downY_ = 0.0f;
    int taps_ = 0;
    int roundStart_ = 0;
    int lastPlaying_ = 0;
};

}  // namespace probe
