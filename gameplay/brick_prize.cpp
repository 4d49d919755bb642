#include "gameplay/brick_prize.h"

float gMachineSize = 210.0f;
ClawBackdrop gClawBackdrop = {nullptr, nullptr, nullptr};

struct BrickPrize::Parts {};

BrickPrize::Claw::Claw()
    : height(0.0f), jaw(0.0f), heading(0.0f), startHeading(0.0f), headingOffset(0.0f), clawState(0), stateTime(0.0f),
      moveTime(0.0f), moveDuration(0.5f), dropDepth(0.0f) {}
void BrickPrize::Claw::Initialize(VertexBuffer*, const Vector3& h) { home = h; clawState = CLAW_HOVER; active = true; }
void BrickPrize::Claw::SetCrateTransform(const Nox::Transform& t) { crateSet = t; }
void BrickPrize::Claw::Start(float) {}
void BrickPrize::Claw::Simulate(float) {}
void BrickPrize::Claw::Render(Renderer&) {}
void BrickPrize::Claw::Hover(float) {}
void BrickPrize::Claw::Place() {}

BrickPrize::BrickPrize()
    : vb(nullptr), prevFocus(nullptr), parts(new Parts), state(0), clock(0.0f), stateTime(0.0f), age(0.0f),
      crateOpacity(1.0f), prize(-1), target(0), shake(0.0f), captured(false), raysShown(false), availableBefore(0) {}
BrickPrize::~BrickPrize() { delete parts; }
void BrickPrize::Initialize() { state = STATE_CLOSED; }
void BrickPrize::Open(UIElement* parent) { Initialize(); if (parent) parent->AddChild(this); }
void BrickPrize::Start() {}
void BrickPrize::Close() { state = STATE_CLOSED; if (GetParent()) GetParent()->RemoveChild(this); }
void BrickPrize::Simulate(float) {}
void BrickPrize::Frame() {}
void BrickPrize::Render(Renderer&) {}
bool BrickPrize::ProcessMessage(const InputMessage&) { return false; }
void BrickPrize::CaptureUnlock() {}
int BrickPrize::DrawPrize(IRNG&, int* available) { if (available) *available = 0; return -1; }
void BrickPrize::BuildMachine() {}
void BrickPrize::PickTarget() {}
void BrickPrize::Pay() {}
void BrickPrize::Unlock() {}
void BrickPrize::ShareUnlock() {}
void BrickPrize::RemoveButtons() {}
void BrickPrize::StepState(float) {}
