#include "gameplay/victory.h"

struct Victory::Parts {};

Victory::Victory() : parts(new Parts), state(0), time(0.0f), streakCarry(0.0f), alpha(0.0f), captures(0) {}
Victory::~Victory() { delete parts; }
void Victory::Initialize(VertexBuffer*) { state = STATE_CLOSED; time = 0.0f; }
void Victory::Open(UIElement* parent) {
    Initialize(nullptr);
    if (parent) { parent->AddChild(this); parent->SetInputFocus(this); }
    state = STATE_FADE_IN;
}
void Victory::Simulate(float dt) { time += dt; }
void Victory::Frame() {}
void Victory::Render(Renderer&) {}
bool Victory::ProcessMessage(const InputMessage&) { return false; }
int Victory::GetActiveStreakCount() const { return 0; }
int Victory::FindPrizeSkin() { return -1; }
void Victory::EmitStreaks(float) {}
void Victory::CaptureShare() {}
