#include "gameplay/gold_prize.h"

#include "graphics/animation_data.h"

void SplitTwoFrames(AnimationData& anim) {
    anim.height /= 2;
    anim.dv *= 0.5f;
    anim.frames = 2;
    anim.framesX = 1;
    anim.framesY = 2;
}

struct GoldPrize::Parts {};
struct WinPrize_Gold::Parts {};

GoldPrize::GoldPrize()
    : previousFocus(nullptr), normalTex(nullptr), parts(new Parts), amount(0), mode(0), state(0), time(0.0f),
      fade(0.0f), target(0), shown(0.0f), shakeCount(0) {}
GoldPrize::~GoldPrize() { delete parts; }
void GoldPrize::Initialize() { state = STATE_CLOSED; }
int GoldPrize::StartFree() { Initialize(); mode = MODE_FREE; return amount; }
void GoldPrize::StartAd() { Initialize(); mode = MODE_VIDEO; amount = 15; }
void GoldPrize::StartReward(int n) { Initialize(); mode = MODE_REWARD; amount = n; }
void GoldPrize::Open(UIElement* parent) { if (parent) parent->AddChild(this); state = STATE_GRANTING; }
void GoldPrize::Close() { state = STATE_CLOSED; if (GetParent()) GetParent()->RemoveChild(this); }
void GoldPrize::Simulate(float) {}
void GoldPrize::Frame() {}
void GoldPrize::Render(Renderer&) {}
bool GoldPrize::ProcessMessage(const InputMessage&) { return false; }
int GoldPrize::GetActiveBarCount() const { return 0; }
int GoldPrize::LayoutBars(int, int, IRNG&, GoldSlot*, int) { return 0; }
float GoldPrize::BarScale() { return 1.0f; }
int GoldPrize::BarRows() { return 0; }
int GoldPrize::GiftIndex(int giftCount, int tableSize) { return giftCount < tableSize ? giftCount : tableSize - 1; }

WinPrize_Gold::WinPrize_Gold() : parts(new Parts), state(0), time(0.0f) {}
WinPrize_Gold::~WinPrize_Gold() { delete parts; }
void WinPrize_Gold::Initialize() { state = STATE_CLOSED; }
void WinPrize_Gold::Open(UIElement* parent) { Initialize(); if (parent) parent->AddChild(this); state = STATE_SHOWN; }
void WinPrize_Gold::Close() { state = STATE_CLOSED; if (GetParent()) GetParent()->RemoveChild(this); }
void WinPrize_Gold::Simulate(float dt) { time += dt; }
void WinPrize_Gold::Frame() {}
void WinPrize_Gold::Render(Renderer&) {}
bool WinPrize_Gold::ProcessMessage(const InputMessage&) { return false; }
int WinPrize_Gold::GetActiveBarCount() const { return 0; }
int WinPrize_Gold::GetActiveGrabCount() const { return 0; }
void WinPrize_Gold::BuildPile() {}
void WinPrize_Gold::SendBars() {}
