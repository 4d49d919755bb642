// Scroller: a one-axis scroll position moved by touch deltas, with damping
// while inside its range and a spring that pulls it back past an end; the
// deltas are rubber-banded past an end.
#pragma once

#include "foundation/array.h"

class Scroller {
public:
    enum { HISTORY = 10 };

    Scroller();

    // The third value is not used.
    void Initialize(float min, float max, float unused, float damping, float spring);
    void AddPos(float d);
    void SetPendingDelta(float d) { pendingDelta = d; }
    void AddDelta();
    float GetFactor() const;
    // Speed from the mean of the latest n deltas (their sum when fewer than 2).
    void SetSpeedFromDelta(int n, float dt);
    void Simulate(float dt);
    float GetAccel() const;

    void SetFocus(bool on);
    void SetMaxPos(float max) { maxPos = max; }
    void SetAddFactor(float factor, float range);
    void ClearPosHistory() { history.RemoveAll(); }
    void SetPos(float p) { pos = p; }
    void SetSpeed(float s) { speed = s; }
    void SetDamping(float d, float s) { damping = d; spring = s; }

    float GetPos() const { return pos; }
    float GetSpeed() const { return speed; }
    float GetMinPos() const { return minPos; }
    float GetMaxPos() const { return maxPos; }
    float GetDeltaSum() const { return deltaSum; }
    bool HasFocus() const { return focus; }
    const Nox::Array<float>& GetHistory() const { return history; }

private:
    float pendingDelta;
    Nox::Array<float> history;  // newest first
    float minPos, maxPos;
    float damping, spring;
    float addFactor;
    float rubberRange;
    bool focus;
    float deltaSum;
    float pos;
    float speed;
};
