/*
 * Turns the command line into Options, then into the settings a run uses. ParseOptions splits each
 * argument into a name and perhaps a value, sets plain flags itself and passes valued options to
 * ApplyValue, which checks them with the small parsers above it. The first bad argument ends
 * parsing with a message. ResolveSettings comes afterwards and fills in what depends on the mode,
 * so zero sizes in Options mean not given.
 */
#include "platform/host/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/host/random.h"

namespace host {

namespace {

const int kMaxSide = 16384;

// Accepts a decimal number only if it uses up the whole text and lies within the bounds; out is
// untouched otherwise. errno is cleared first because strtoll sets it on overflow but does not
// reset it on success. For "12x" end stops at the x, and for "abc" at the a, so both are refused.
bool ParseLong(const char* text, long long minValue, long long maxValue, long long& out) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < minValue || v > maxValue) return false;
    out = v;
    return true;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    // Both halves must pass before w and h are written: "600x800" splits into 600 and 800, while
    // "600x" leaves an empty second half and fails.
    if (!ParseLong(text.substr(0, x).c_str(), 1, kMaxSide, a)) return false;
    if (!ParseLong(text.substr(x + 1).c_str(), 1, kMaxSide, b)) return false;
    w = int(a);
    h = int(b);
    return true;
}

bool ParseScreenshot(const std::string& text, ScreenshotRequest& out) {
    // The first colon splits, so the file name may hold more of them: "5:a:b.png" is frame 5 and
    // file "a:b.png".
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size()) return false;
    long long frame = 0;
    if (!ParseLong(text.substr(0, colon).c_str(), 1, 1LL << 30, frame)) return false;
    out.frame = int(frame);
    out.file = text.substr(colon + 1);
    return true;
}

// Options that take a value; the value comes after '=' or as the next argument.
const char* const kValueOptions[] = {"--size", "--frames", "--input", "--screenshot",
                                     "--assets", "--data-dir", "--seed", "--photo"};

// Every name in the list above needs a branch in ApplyValue, which otherwise returns false without
// setting a reason.
bool TakesValue(const std::string& name) {
    for (const char* o : kValueOptions)
        if (name == o) return true;
    return false;
}

bool ApplyValue(const std::string& name, const std::string& value, Options& out,
                std::string& error) {
    long long n = 0;
    if (name == "--size") {
        if (ParseSize(value, out.width, out.height)) return true;
        error = "--size wants WxH, e.g. 600x800, got '" + value + "'";
    } else if (name == "--frames") {
        if (ParseLong(value.c_str(), 1, 1LL << 30, n)) {
            out.frames = int(n);
            return true;
        }
        error = "--frames wants a positive count, got '" + value + "'";
    } else if (name == "--input") {
        out.inputFile = value;
        if (!value.empty()) return true;
        error = "--input wants a file name";
    } else if (name == "--screenshot") {
        ScreenshotRequest r;
        if (ParseScreenshot(value, r)) {
            out.screenshots.push_back(r);
            return true;
        }
        error = "--screenshot wants N:FILE with N from 1, got '" + value + "'";
    } else if (name == "--assets") {
        out.assetsDir = value;
        if (!value.empty()) return true;
        error = "--assets wants a folder";
    } else if (name == "--data-dir") {
        out.dataDir = value;
        if (!value.empty()) return true;
        error = "--data-dir wants a folder";
    } else if (name == "--photo") {
        out.photoFile = value;
        if (!value.empty()) return true;
        error = "--photo wants an image file";
    } else if (name == "--seed") {
        if (ParseSeed(value.c_str(), &out.seed)) {
            // Separates a given seed of 0 from no seed at all.
            out.hasSeed = true;
            return true;
        }
        error = "--seed wants a 32-bit number (decimal or 0x hex), got '" + value + "'";
    }
    return false;
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    out = Options();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        std::string name = arg, value;
        bool inlineValue = false;
        size_t eq = arg.find('=');
        // Only the first equals sign splits, so "--input=a=b" gives the value "a=b". Arguments
        // with a single dash are never split.
        if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        if (name == "--help" || name == "-h") {
            out.help = true;
        } else if (name == "--headless") {
            out.headless = true;
        } else if (name == "--fixed-step") {
            out.fixedStep = true;
        } else if (TakesValue(name)) {
            if (!inlineValue) {
                if (i + 1 >= argc) {
                    error = name + " wants a value";
                    return false;
                }
                value = argv[++i];
            }
            if (!ApplyValue(name, value, out, error)) return false;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
        // A plain flag with a value, such as "--headless=1", has already been applied here, but
        // the call still fails; out may be partly filled whenever false is returned.
        if (inlineValue && !TakesValue(name)) {
            error = name + " takes no value";
            return false;
        }
    }
    return true;
}

void PrintUsage(FILE* out, const char* program) {
    std::fprintf(out,
        "usage: %s [options]\n"
        "  --help             this text\n"
        "  --headless         no window: render offscreen (also when no display exists)\n"
        "  --size WxH         frame size in pixels (window 600x800, headless 768x1024)\n"
        "  --frames N         quit after N frames\n"
        "  --fixed-step       every frame advances exactly 1/60 s (always on headless)\n"
        "  --input FILE       replay timed input events from FILE (see README.md)\n"
        "  --screenshot N:FILE  write frame N as a PNG (may be given more than once)\n"
        "  --assets DIR       folder of the game's assets\n"
        "  --data-dir DIR     writable folder for saves and pictures\n"
        "  --seed N           seed of the shared random generator\n"
        "  --photo FILE       PNG or JPEG the camera and photo library hand to the game\n",
        program ? program : "brickfall");
}

// Looks only at the environment and opens no display; a variable set to nothing counts as unset.
bool DisplayAvailable() {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (v && *v) return true;
    }
    return false;
}

RunSettings ResolveSettings(const Options& options, bool displayAvailable) {
    RunSettings s;
    // The mode is settled first because default size and stepping follow from it. Without options
    // and with no display this gives 768 by 1024 and a fixed step; "--size 300x400" replaces the
    // size in either mode.
    s.headless = options.headless || !displayAvailable;
    s.width = s.headless ? 768 : 600;
    s.height = s.headless ? 1024 : 800;
    if (options.width > 0 && options.height > 0) {
        s.width = options.width;
        s.height = options.height;
    }
    s.frames = options.frames;
    s.fixedStep = options.fixedStep || s.headless;
    return s;
}

}  // namespace host
