/*
 * Holds the game-wide state as plain globals with small accessors, and adds text, rounding and
 * rolling-counter helpers. The time scale is set in two steps, staged and then made current, and
 * the screen shake is worked out from its stored time whenever the offset is asked for. The
 * counters share static work lists, so two calls must not overlap.
 */
#include "shell/game_clock.h"

#include <cmath>

bool g_gamePaused = false;
float g_timeScale = 1.0f;
float g_nextFrameTimeScale = 1.0f;
float g_currFrameTimeScale = 1.0f;
float g_globalTime = 0.0f;
Vector<float, 2> g_screenOff;
// Starts beyond the duration of 1, so no shake runs before the first ShakeScreen.
float g_shakeTime = 10.0f;
float g_shakeDuration = 1.0f;
float g_shakeR = 3.0f;
SCENEID g_nextScene = SCENE_NONE;
SCENEID g_currScene = SCENE_NONE;
SCENEID g_prevScene = SCENE_NONE;
int g_currMusicChannel = 0;

void PauseGame(bool paused) { g_gamePaused = paused; }
bool IsGamePaused() { return g_gamePaused; }

void NextFrameTimeScale(float s) { g_nextFrameTimeScale = s; }
// The staged scale takes effect only here, so a change asked for in mid-frame does not alter the
// scale already in use.
void ChangeFrameTimeScale() { g_currFrameTimeScale = g_nextFrameTimeScale; }
float GetFrameTimeScale() { return g_currFrameTimeScale; }

void AddGlobalTime(float seconds) { g_globalTime += seconds; }
float GetGlobalTime() { return g_globalTime; }

void ScreenOffset(const Vector<float, 2>& off) { g_screenOff = off; }

void ShakeScreen(float radius, float duration, float delay) {
    // A negative time is the delay still to run: a delay of 0.5 starts at -0.5, and GetShakeOffset
    // adds nothing until the time passes zero.
    g_shakeTime = -delay;
    g_shakeDuration = duration;
    g_shakeR = radius;
}

Vector<float, 3> GetShakeOffset() {
    Vector<float, 3> out(g_screenOff.x, g_screenOff.y, 0.0f);
    float t = g_shakeTime;
    float d = g_shakeDuration;
    // The strict bounds also keep a zero duration away from the division below.
    if (t > 0.0f && t < d) {
        const float kPi = 3.14159265358979f;
        // Fades linearly to nothing: radius 3, duration 1 and time 0.25 give 2.25.
        float fade = (1.0f - t / d) * g_shakeR;
        out.x += fade * std::sin(23.0f * kPi * t);
        out.y += fade * std::cos(29.0f * kPi * t);
    }
    return out;
}

void SetNextScene(SCENEID id) { g_nextScene = id; }
SCENEID GetNextScene() { return g_nextScene; }
void SetCurrScene(SCENEID id) {
    // Must run before the current id is overwritten. Setting the same scene twice makes previous
    // equal to current.
    g_prevScene = g_currScene;
    g_currScene = id;
}
SCENEID GetCurrScene() { return g_currScene; }
SCENEID GetPrevScene() { return g_prevScene; }

void SetMusicChannel(int channel) { g_currMusicChannel = channel; }
int GetMusicChannel() { return g_currMusicChannel; }

// dst needs room for count + 1 units. A zero in src does not stop the copy, so count units must be
// readable.
void CStringToU16(const wchar_t* src, unsigned short* dst, int count) {
    int i = 0;
    for (; i < count; ++i) dst[i] = static_cast<unsigned short>(static_cast<unsigned>(src[i]) & 0xFFFFu);
    dst[i] = 0;
}

void U16toCString(const unsigned short* src, wchar_t* dst, int count) {
    int i = 0;
    for (; i < count && src[i] != 0; ++i) dst[i] = static_cast<wchar_t>(src[i]);
    dst[i] = 0;
}

int NextPowerOf2(int n) {
    // 2^30 is the largest power of two an int holds; going further would overflow the shift.
    if (n > (1 << 30)) return -1;
    int p = 2;
    while (p < n) p <<= 1;
    return p;
}

namespace {

// Work lists of the counters; the sum of the digits of an int is below 100.
int g_counterUnits[100];
int g_counterSteps[5];
int g_counterDenoms[5];

}  // namespace

// Splits value into decimal units, largest first, and adds up the share of them that is due. 203
// becomes 100, 100, 1, 1, 1; at half the duration two of the five units are due, giving 200.
int GetCounterX(int value, float t, float duration) {
    if (value <= 0) return 0;
    int count = 0;
    int rest = value;
    for (int denom = 1000000000;; denom /= 10) {
        while (rest >= denom) {
            g_counterUnits[count++] = denom;
            rest -= denom;
        }
        if (denom == 1) break;
    }
    // A zero duration counts as finished and shows the whole value.
    float f = duration != 0.0f ? t / duration : 1.0f;
    if (!(f > 0.0f)) f = 0.0f;  // NaN too
    if (f > 1.0f) f = 1.0f;
    int k = static_cast<int>(static_cast<float>(count) * f);
    int sum = 0;
    for (int i = 0; i < k && i < count; ++i) sum += g_counterUnits[i];
    return sum;
}

// Splits value into counts of a few denominations, then pays out a fraction of all the steps. 1234
// keeps 122 tens and 14 ones, 136 steps; fraction 0.5 takes 68 of them, 14 ones and 54 tens,
// giving 554.
int GetCounter(int value, float fraction) {
    static const int kDenoms[5] = {1000000, 1000, 100, 10, 1};
    int kept = 0;
    int total = 0;
    for (int i = 0; i < 5; ++i) {
        int denom = kDenoms[i];
        // One unit of each larger denomination is held back so that the smaller ones have
        // something to roll; those with 20 steps or fewer are skipped and their amount passes
        // down.
        int d = value / denom - (denom == 1 ? 0 : 1);
        bool keep = denom == 1 ? d > 0 : d > 20;
        if (!keep) continue;
        g_counterSteps[kept] = d;
        g_counterDenoms[kept] = denom;
        ++kept;
        total += d;
        value -= d * denom;
    }
    if (kept == 0) return 0;
    int n = static_cast<int>(static_cast<float>(total) * fraction);
    if (n < 1) return 0;
    int sum = 0;
    // Smallest kept denomination first, each up to its own count.
    for (int i = kept - 1; i >= 0 && n > 0; --i) {
        // Capping at each count keeps the sum from passing the full value, even for a fraction
        // above 1.
        int take = n < g_counterSteps[i] ? n : g_counterSteps[i];
        sum += take * g_counterDenoms[i];
        n -= take;
    }
    return sum;
}
