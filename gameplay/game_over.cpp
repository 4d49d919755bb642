#include "gameplay/game_over.h"

struct GameOverBox::Parts {};

Panda::Panda() : state(0), time(0.0f), damage(0), showMessage(false) {}
void Panda::Initialize(VertexBuffer*) { state = STATE_READY; }
void Panda::Start(int, const Vector3&, float delay) { state = STATE_SHOWN; time = -delay; active = true; }
void Panda::RenderBG(Renderer&) {}
void Panda::Render(Renderer&) {}
const char* Panda::PortraitSheet(int) { return nullptr; }

GameOverBox::GameOverBox()
    : parts(new Parts), deathType(0), state(0), time(0.0f), age(0.0f), shownScore(0.0f), alpha(1.0f) {}
GameOverBox::~GameOverBox() { delete parts; }
void GameOverBox::Initialize(VertexBuffer*) { state = STATE_CLOSED; }
void GameOverBox::Start(int type, float delay) { deathType = type; state = STATE_STARTING; time = -delay; }
void GameOverBox::StartGameOver() {}
void GameOverBox::Open(UIElement* parent) {
    if (!parent) return;
    parent->AddChild(this);
    parent->SetInputFocus(this);
}
void GameOverBox::Close() {
    state = STATE_CLOSED;
    if (GetParent()) GetParent()->RemoveChild(this);
}
void GameOverBox::Simulate(float dt) { time += dt; }
void GameOverBox::Frame() {}
void GameOverBox::Render(Renderer&) {}
bool GameOverBox::ProcessMessage(const InputMessage&) { return false; }
bool GameOverBox::AreFireworksOn() const { return false; }
float GameOverBox::CountUp(float shown, float, float) { return shown; }
void GameOverBox::FormatWait(int, CString<wchar_t>& out) { out = L""; }
void GameOverBox::ShareScore() {}
void GameOverBox::PressPrize() {}
void GameOverBox::PressOffer(int) {}
void GameOverBox::AddMainButtons() {}
