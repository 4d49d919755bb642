#include "gameplay/pause_menu.h"

PauseMenu::PauseMenu() : savedFocus(nullptr), state(STATE_CLOSED), clock(0.0f), fade(0.0f), pressed(BUTTON_NONE) {}
void PauseMenu::Render(Renderer&) {}
void PauseMenu::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
    state = STATE_OPEN;
}
void PauseMenu::Close() {
    state = STATE_CLOSED;
    if (GetParent()) GetParent()->RemoveChild(this);
}
bool PauseMenu::ProcessMessage(const InputMessage&) { return state >= STATE_OPEN; }
void PauseMenu::Simulate(float dt) { clock += dt; }

ShareImage::ShareImage() : texture(nullptr), state(STATE_UNSET), clock(0.0f) {}
ShareImage::~ShareImage() {}
void ShareImage::Initialize(Surface&, const Vector<float, 3>& a, const Vector<float, 3>& b, float t) {
    from = a;
    to = b;
    clock = t;
    state = STATE_WAITING;
}
void ShareImage::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
}
void ShareImage::Simulate(float dt) { clock += dt; }
void ShareImage::Render(Renderer&) {}
