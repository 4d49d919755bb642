// Command-line options of the brickfall executable and of host test runs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace host {

struct ScreenshotRequest {
    int frame = 0;     // frames count from 1
    std::string file;  // as given; relative names are taken from the working folder
};

struct Options {
    bool help = false;
    bool headless = false;   // --headless; also implied when no display exists
    int width = 0;           // --size WxH; 0 takes the default of the mode
    int height = 0;
    int frames = -1;         // --frames N; -1 runs until the window closes
    bool fixedStep = false;  // --fixed-step; always on when headless
    std::string inputFile;   // --input FILE: replayed input events
    std::vector<ScreenshotRequest> screenshots;
    std::string assetsDir;   // --assets DIR
    std::string dataDir;     // --data-dir DIR
    std::string photoFile;   // --photo FILE: the picture the camera and photo library hand over
    bool hasSeed = false;    // --seed N
    uint32_t seed = 0;
};

// Fills out from argv[1..]. On failure returns false with a one-line reason in error.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);
void PrintUsage(FILE* out, const char* program);

// True when a window can be opened: DISPLAY or WAYLAND_DISPLAY is set, or an
// SDL video driver was asked for explicitly (SDL_VIDEODRIVER, e.g. "offscreen").
bool DisplayAvailable();

// The settings a run actually uses, with defaults and implications applied.
struct RunSettings {
    bool headless = true;
    int width = 768;
    int height = 1024;
    int frames = -1;
    bool fixedStep = true;
};
RunSettings ResolveSettings(const Options& options, bool displayAvailable);

}  // namespace host
