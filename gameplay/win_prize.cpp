#include "gameplay/win_prize.h"

struct WinPrize_Brick::Parts {};

WinPrize_Brick::WinPrize_Brick()
    : parts(new Parts), pos(0.0f, 0.0f, 0.0f), radius(0.0f), state(0), openTime(0.0f), phase(0), phaseTime(0.0f),
      windowScale(0.0f), spin(0.0f), next(0), shownSkin(-1) {}
WinPrize_Brick::~WinPrize_Brick() { delete parts; }
void WinPrize_Brick::Render(Renderer&) {}
void WinPrize_Brick::Open(UIElement* parent) { Initialize(); if (parent) parent->AddChild(this); state = STATE_OPEN; }
void WinPrize_Brick::Close() { state = STATE_CLOSED; if (GetParent()) GetParent()->RemoveChild(this); }
void WinPrize_Brick::Simulate(float dt) { openTime += dt; }
void WinPrize_Brick::Frame() {}
void WinPrize_Brick::Initialize() { state = STATE_CLOSED; }
void WinPrize_Brick::CreateSkin() {}
