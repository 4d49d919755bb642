#include "menus/menu_background.h"

bool g_bgToggle = true;

MenuBackground::MenuBackground()
    : raysOn(false),
      eye(0.0f, 0.0f, 0.0f),
      target(0.0f, 0.0f, 0.0f),
      wallCentre(0.0f, -840.0f, 1750.0f),
      floorPoint(0.0f, -200.0f, 1750.0f),
      state(MENUBG_OPEN),
      clock(0.0f),
      brickSize(kBrickSize),
      landCooldown(0.0f) {
    wallBits[0] = wallBits[1] = wallBits[2] = nullptr;
}

void MenuBackground::Initialize() {}
void MenuBackground::Open(UIElement* parent) {
    if (GetParent()) GetParent()->RemoveChild(this);
    if (parent) parent->AddChild(this, UI_DEFAULT);
}
void MenuBackground::StartIntro() {}
void MenuBackground::StartMenu() {}
void MenuBackground::StartEmpty() {}
void MenuBackground::Simulate(float) {}
void MenuBackground::Frame() {}
void MenuBackground::Render(Renderer&) {}
bool MenuBackground::IsMeshVisible(const Nox::Mesh&, const Nox::Transform&) const { return true; }
