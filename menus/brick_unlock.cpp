#include "menus/brick_unlock.h"

#include <cmath>

void UpdateCamPos(const Vector3& from, const Vector3& to, Vector3& current, float dt) {
    // Aim just past the goal so the glide crosses it instead of creeping up.
    Vector3 aim = from + (to - from) * 1.02f;
    Vector3 d = aim - current;
    float f = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / 12.0f;
    if (f < 1.0f) f = 1.0f;
    if (f > 12.0f) f = 12.0f;
    current = current + d * (f * dt);
}

struct BrickUnlock::Stage {};

BrickUnlock::BrickUnlock()
    : stage(new Stage()), stagePos(kStageX, 0.0f, 0.0f), camPoint(kStageX, 0.0f, 0.0f), state(0), clock(0.0f),
      clock2(0.0f), spinClock(0.0f), captured(false) {}

BrickUnlock::~BrickUnlock() { delete stage; }

void BrickUnlock::Initialize() {
    state = STATE_CLOSED;
    clock = clock2 = spinClock = 0.0f;
}

void BrickUnlock::Open(UIElement* parent) { UIElement::Open(parent); }
void BrickUnlock::Close() { UIElement::Close(); }
void BrickUnlock::Render(Renderer&) {}
bool BrickUnlock::ProcessMessage(const InputMessage&) { return false; }
void BrickUnlock::Simulate(float) {}
void BrickUnlock::Frame() {}
void BrickUnlock::CaptureUnlock() {}
