/*
 * Moves a position by drag steps and by its own momentum. AddPos applies steps, weakened past an
 * end, and records them; SetSpeedFromDelta turns the recorded steps into a speed, and Simulate
 * carries the position on, damped in range and sprung back outside it.
 */
#include "shell/scroller.h"

#include <cmath>

Scroller::Scroller()
    : pendingDelta(0.0f), history(HISTORY + 1, 0), minPos(0.0f), maxPos(0.0f), damping(0.0f), spring(0.0f),
      addFactor(1.0f), rubberRange(1.0f), focus(false), deltaSum(0.0f), pos(0.0f), speed(0.0f) {}

void Scroller::Initialize(float min, float max, float, float d, float s) {
    minPos = min;
    maxPos = max;
    damping = d;
    spring = s;
    addFactor = 1.0f;
    float r = (max - min) * 0.1f;
    // A range of 0 to 500 gives 50; the floor of 1 keeps GetFactor from dividing by zero.
    rubberRange = r > 1.0f ? r : 1.0f;
    pendingDelta = 0.0f;
    history.RemoveAll();
    focus = false;
    deltaSum = 0.0f;
    pos = 0.0f;
    speed = 0.0f;
}

void Scroller::AddPos(float d) {
    // Newest first and unweakened, so resistance past an end does not lower the speed computed
    // later.
    history.Insert(0, d);
    if (history.Count() > HISTORY) history.Pop();
    float f = GetFactor();
    pos += f * d;
    deltaSum += f * d;
}

void Scroller::AddDelta() {
    AddPos(pendingDelta);
    pendingDelta = 0.0f;
}

float Scroller::GetFactor() const {
    // Distances past an end, measured along the direction from min to max.
    float dir = maxPos >= minPos ? 1.0f : -1.0f;
    float below = (minPos - pos) * dir;
    float above = (pos - maxPos) * dir;
    float past = below > 0.0f ? below : (above > 0.0f ? above : 0.0f);
    if (past <= 0.0f) return addFactor;
    // With a rubberRange of 50, being 25 past an end halves the factor.
    float over = past / std::fabs(rubberRange);
    return addFactor * (1.0f - (over < 1.0f ? over : 1.0f));
}

// Averages the newest n steps: 6, 4 and 2 with dt 0.02 give 4 / 0.02 = 200. An empty history gives
// 0; dt must not be 0.
void Scroller::SetSpeedFromDelta(int n, float dt) {
    int k = n < history.Count() ? n : history.Count();
    float sum = 0.0f;
    for (int i = 0; i < k; ++i) sum += history[i];
    speed = (k < 2 ? sum : sum / float(k)) / dt;
}

float Scroller::GetAccel() const {
    // Out of range when farther from the middle than half the range.
    float c = (minPos + maxPos) * 0.5f;
    float half = std::fabs(maxPos - minPos) * 0.5f;
    if (std::fabs(pos - c) > half) {
        float nearer = std::fabs(pos - minPos) < std::fabs(pos - maxPos) ? minPos : maxPos;
        return spring * -speed + spring * 4.0f * (nearer - pos);
    }
    return damping * -speed;
}

void Scroller::Simulate(float dt) {
    float a = GetAccel();
    // The position must move first, because it needs the speed from before this step.
    pos += speed * dt + a * dt * dt * 0.5f;
    speed += a * dt;
}

void Scroller::SetFocus(bool on) {
    focus = on;
    // Cleared on gaining and on losing focus, so the sum covers travel since the last change.
    deltaSum = 0.0f;
}

void Scroller::SetAddFactor(float factor, float range) {
    addFactor = factor;
    float r = std::fabs(range);
    rubberRange = maxPos >= minPos ? r : -r;
}
