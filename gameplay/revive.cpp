#include "gameplay/revive.h"

Revive::Revive()
    : accepted(false), previousFocus(nullptr), state(STATE_CLOSED), time(0.0f), age(0.0f), dim(0.0f), hearts(0) {}
Revive::~Revive() {}

void Revive::Initialize() {
    state = STATE_CLOSED;
    time = 0.0f;
}

void Revive::Open(UIElement* parent) {
    Initialize();
    if (parent) parent->AddChild(this, UI_DEFAULT);
    state = STATE_FLY_IN;
    accepted = false;
}

bool Revive::ProcessMessage(const InputMessage&) { return false; }
void Revive::Simulate(float dt) { time += dt; }
void Revive::Frame() {}
void Revive::Render(Renderer&) {}
