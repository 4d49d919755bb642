#include "gameplay/tutorial.h"

TutorialMenu::TutorialMenu() : savedFocus(nullptr), state(STATE_CLOSED), clock(0.0f), fade(0.0f) {}
void TutorialMenu::Render(Renderer&) {}
void TutorialMenu::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
    state = STATE_OPEN;
}
void TutorialMenu::Close() {
    state = STATE_CLOSED;
    if (GetParent()) GetParent()->RemoveChild(this);
}
bool TutorialMenu::ProcessMessage(const InputMessage&) { return state >= STATE_OPEN; }
void TutorialMenu::Simulate(float dt) { clock += dt; }

Tutorial::Tutorial()
    : active(false), lesson(0), state(STATE_IDLE), clock(0.0f), handClock(0.0f), taps(0), hold(-1.0f),
      handOpacity(0.0f), characterLevel(0.0f), textFade(0.0f), veil(0.0f), handFrames{0, 1}, textShown(false) {}
void Tutorial::Initialize(VertexBuffer*) { active = false; state = STATE_IDLE; }
void Tutorial::Start(int l, float delay) { lesson = l; state = STATE_SHOWING; clock = -delay; active = true; }
void Tutorial::AddTap(const Vector<float, 3>&) { taps += 1; }
void Tutorial::SetTapPos(const Vector<float, 3>&) {}
void Tutorial::Stop() {}
void Tutorial::Leave() {}
void Tutorial::Simulate(float) {}
void Tutorial::Render(Renderer&) {}
