#include "gameplay/wave_select.h"

WaveSelect::WaveSelect() : state(STATE_CLOSED), clock(0.0f), fade(0.0f) {}
void WaveSelect::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
    state = STATE_OPEN;
}
void WaveSelect::Close() {
    state = STATE_CLOSED;
    if (GetParent()) GetParent()->RemoveChild(this);
}
bool WaveSelect::ProcessMessage(const InputMessage&) { return false; }
void WaveSelect::Simulate(float dt) { clock += dt; }
void WaveSelect::Frame() {}
void WaveSelect::Render(Renderer&) {}
int WaveSelect::GetStartWave() const { return 0; }
int WaveSelect::GetNextWave(int w) const { return w + 1; }
