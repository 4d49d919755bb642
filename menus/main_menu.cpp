#include "menus/main_menu.h"

ModeButton::ModeButton() : pos(0.0f, 0.0f, 0.0f), enabled(1), clock(0.0f), mode(0) {}
void ModeButton::Initialize(int m) { mode = m; }
void ModeButton::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
}
void ModeButton::Frame() {}
void ModeButton::Render(Renderer&) {}
bool ModeButton::ProcessMessage(const InputMessage&) { return false; }
void ModeButton::SetPos(const Vector3& p) { pos = p; }

MainMenu::MainMenu()
    : minPos(0.0f, 0.0f, 0.0f),
      maxPos(0.0f, 0.0f, 0.0f),
      clock(0.0f),
      clock2(0.0f),
      adShowing(false),
      leaderboardPending(false),
      vb(nullptr) {}
void MainMenu::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
}
void MainMenu::Initialize() {}
void MainMenu::Simulate(float) {}
void MainMenu::Frame() {}
bool MainMenu::ProcessMessage(const InputMessage&) { return false; }
void MainMenu::Play(int) {}
void MainMenu::Rate(bool fromPopup, bool yes) { MenuAds::Rate(fromPopup, yes); }
bool MainMenu::ModesUnlocked() { return false; }
int MainMenu::PickSkin() const { return 0; }
