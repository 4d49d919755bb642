#include "gameplay/challenge.h"

Challenge::Challenge() : scoreView(nullptr), state(STATE_CLOSED), time(0.0f), gravity(1200.0f), bombHit(false) {}
Challenge::~Challenge() {}

void Challenge::Initialize(VertexBuffer*, ScoreUI* view) {
    scoreView = view;
    state = STATE_CLOSED;
    time = 0.0f;
    gravity = 1200.0f;
}

void Challenge::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
}

void Challenge::Close() {
    if (GetParent()) GetParent()->RemoveChild(this);
    state = STATE_CLOSED;
}

void Challenge::Start(int type, float delay) {
    state = type;
    time = -delay;
}

void Challenge::Stop() {}
int Challenge::Tap(const Vector<float, 3>&) { return 0; }
bool Challenge::ProcessMessage(const InputMessage&) { return false; }
void Challenge::Simulate(float dt) { time += dt; }
void Challenge::Frame() {}
void Challenge::Render(Renderer&) {}
