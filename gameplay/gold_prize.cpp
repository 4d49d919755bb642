#include "gameplay/gold_prize.h"

#include <cmath>

#include "foundation/format.h"
#include "foundation/nox_platform.h"
#include "foundation/rng.h"
#include "graphics/animation_data.h"
#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/ads.h"
#include "shell/analytics.h"
#include "shell/game_clock.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/sound.h"

namespace {

enum : uint32_t {
    SOUND_PRIZE_OPEN = 0x3A67AAA3u,
    SOUND_RESUME = 0x048AA67Eu,
    SOUND_CLINK = 0x337D178Du,
    SOUND_COLLECT = 0xDA4F9D3Cu,
};

const char kRewardPlacement[] = "reward-game";

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

Vector3 ScreenCentre() { return Vector3(0.5f * (gMinPos.x + gMaxPos.x), 0.5f * (gMinPos.y + gMaxPos.y), 0.0f); }

bool HoldsFocus(UIElement* e) { return e->GetParent() && e->GetInputFocus() == e; }

}  // namespace

void SplitTwoFrames(AnimationData& anim) {
    anim.height /= 2;
    anim.dv *= 0.5f;
    anim.frames = 2;
    anim.framesX = 1;
    anim.framesY = 2;
}

struct GoldPrize::Parts {
    int activeBars = 0;
};

struct WinPrize_Gold::Parts {};

// ------------------------------------------------------------------ GoldPrize

GoldPrize::GoldPrize()
    : previousFocus(nullptr), normalTex(nullptr), parts(new Parts), amount(0), mode(MODE_FREE), state(STATE_NEW),
      time(0.0f), fade(0.0f), target(0), shown(0.0f), shakeCount(0) {}

GoldPrize::~GoldPrize() { delete parts; }

void GoldPrize::Initialize() {
    VertexBuffer* vb = VB::pGameVB;
    veil.SetVertexBuffer(vb);
    veil.SetAnimation(AnimationData());
    veil.SetShader(SHADER_DIFFUSE);
    veil.SetColor(0x000000u);
    veil.SetOrigin(Vector2(0.5f, 0.5f));
    veil.SetSize(Vector2(gMaxPos.x - gMinPos.x + 12.0f, gMaxPos.y - gMinPos.y + 12.0f));
    veil.SetPos(ScreenCentre());
    numberText.SetVertexBuffer(vb);
    numberText.SetFont(FindFont("duro_large"));
    numberText.SetFormat(36);
    numberText.SetBounds(-256, -64, 512, 128);
    numberText.SetPos(Vector3(0.0f, 0.0f, 0.0f));
    numberText.SetScale(2.0f);
    numberText.SetText(L"");
    AnimationData anim;
    GetAnimResource("btn_collect", anim);
    collectButton.Initialize(vb, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    collectButton.SetPos(Vector3(0.0f, gMaxPos.y - 32.0f, 0.0f), Vector2(0.5f, 1.0f));
    InitBars();
    normalTex = FindTexture(L"normal");
    amount = 0;
    mode = MODE_FREE;
    state = STATE_CLOSED;
    time = 0.0f;
}

int GoldPrize::GiftIndex(int giftCount, int tableSize) {
    int k = giftCount < tableSize - 1 ? giftCount : tableSize - 1;
    return k < 0 ? 0 : k;
}

int GoldPrize::StartFree() {
    Initialize();
    mode = MODE_FREE;
    const GameData* data = GameData::GetInstance();
    // An empty gift table gives nothing rather than reading past it.
    amount = data->GetGiftCount() > 0
                 ? data->RollGift(GiftIndex(SaveState::GetInstance()->GetUserData().giftCount, data->GetGiftCount()))
                 : 0;
    return amount;
}

void GoldPrize::StartAd() {
    Initialize();
    amount = 15;
    mode = MODE_VIDEO;
}

void GoldPrize::StartReward(int n) {
    Initialize();
    amount = n;
    mode = MODE_REWARD;
}

void GoldPrize::Open(UIElement* parent) {
    RemoveChildren();
    if (parent) {
        parent->AddChild(this);
        previousFocus = GetInputFocus();
        SetInputFocus(this);
    }
    StopBars();
    state = STATE_GRANTING;
    time = 0.0f;
    fade = 0.0f;
    shown = 0.0f;
    target = 0;
    shakeCount = 0;
    if (mode == MODE_VIDEO) Sound::PostEvent(SOUND_PRIZE_OPEN, 0);
}

void GoldPrize::Close() {
    state = STATE_CLOSED;
    if (GetParent()) GetParent()->RemoveChild(this);
}

void GoldPrize::Grant() {
    Analytics::Event e = CreateEvent(mode == MODE_FREE ? "FreeGift_Gold" : "MissionComplete", 0x7801);
    e.AddParam("GoldReward", amount);
    Analytics::LogEvent(e);
    Analytics::LogFirstEvent(e, mode == MODE_FREE ? UserFlag::FirstFreeGift : UserFlag::FirstMissionComplete);

    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    target = amount;
    user.gold += amount;
    if (mode == MODE_FREE) {
        const GameData* data = GameData::GetInstance();
        user.giftCount += 1;
        user.lastGiftTime = NoxPlatform::GetEpochTime();
        if (data->GetGiftCount() > 0) user.giftWait = data->GetGift(GiftIndex(user.giftCount, data->GetGiftCount())).interval;
    }
    save->SetUserData(user);
    SaveGameData();
}

void GoldPrize::ClaimVideo() {
    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    target = amount;
    user.gold += amount;
    if (user.adLevel < 10) user.adLevel = 0;
    user.nextAdTime = uint32_t(save->GetTime(TIMER_PLAY) + 180.0);
    user.adCount += 1;
    save->SetUserData(user);
    gSessionAdCount += 1;
    qelAds::FetchAd(qelAds::AD_REWARDED, kRewardPlacement);

    Analytics::Event e = CreateEvent("ShowAd", 0xD801);
    Analytics::LogEvent(e);
    e.name = "RewardVideo_Gold";
    Analytics::LogEvent(e);
    Analytics::LogFirstEvent(e, UserFlag::FirstRewardVideoGold);
    SaveGameData();
}

void GoldPrize::Simulate(float dt) {
    if (state < STATE_GRANTING) return;
    time += dt;
    if (state <= STATE_COUNTING) fade = Clamp01(fade + dt / 0.7f);
    switch (state) {
    case STATE_GRANTING:
        if (time <= 0.0f) break;
        if (mode == MODE_VIDEO) {
            Sound::Suspend();
            qelAds::ShowAd(kRewardPlacement);
            state = STATE_VIDEO;
            time = -0.5f;
        } else {
            Grant();
            state = STATE_DROPPING;
            time = 0.0f;
        }
        break;
    case STATE_VIDEO: {
        if (time <= 0.0f) break;
        qelAds::AdReward reward;
        if (qelAds::ClaimReward(reward)) {
            ClaimVideo();
            state = STATE_DROPPING;
            time = -0.1f;
            Sound::Resume();
            Sound::PostEvent(SOUND_RESUME, 0);
        } else if (qelAds::IsAdShowing()) {
            time = 0.0f;
        } else if (time > 1.0f) {
            // Closed without a reward: nothing is paid.
            state = STATE_FADING;
            time = 0.0f;
            Sound::Resume();
            Sound::PostEvent(SOUND_RESUME, 0);
        }
        break;
    }
    case STATE_DROPPING:
        if (time <= 0.0f) break;
        AddChild(&collectButton);
        DropBars();
        state = STATE_COUNTING;
        time = 0.0f;
        break;
    case STATE_COUNTING: {
        if (time <= 0.0f) break;
        float step = 5.0f * (float(target) - shown);
        if (step < 15.0f) step = 15.0f;
        shown += step * dt;
        if (shown > float(target)) shown = float(target);
        if (shown < 0.0f) shown = 0.0f;
        int h = int(time / 0.1f);
        if (h > shakeCount && h <= 10) {
            shakeCount = h;
            ShakeScreen(3.0f, 0.4f, 0.0f);
        }
        break;
    }
    case STATE_FADING:
        fade = Clamp01(fade - dt / 0.4f);
        if (fade <= 0.0001f) {
            if (HoldsFocus(this)) SetInputFocus(previousFocus);
            if (GetActiveBarCount() == 0) Close();
        }
        break;
    default:
        break;
    }
    SimulateBars(dt);
}

void GoldPrize::Frame() { FrameBars(); }

void GoldPrize::Render(Renderer& r) {
    if (state < STATE_GRANTING) return;
    veil.SetOpacity(0.5f * fade);
    veil.Render(r);
    RenderBars(r);
    if (state == STATE_COUNTING) {
        FormatNumberW(int(shown), numberString, L",");
        numberText.SetText(numberString.c_str());
        numberText.SetFade(1.0f);
        numberText.Render(r);
    }
}

bool GoldPrize::ProcessMessage(const InputMessage&) {
    if (state < STATE_GRANTING) return false;
    if (!collectButton.GetButtonReleased()) return false;
    collectButton.ResetInput();
    if (state != STATE_COUNTING) return false;
    CollectBars();
    state = STATE_FADING;
    time = 0.0f;
    Sound::PostEvent(SOUND_COLLECT, 0);
    RemoveChild(&collectButton);
    return true;
}

float GoldPrize::BarScale() {
    float g = 500.0f / gViewDepth;
    return gBrickH > 0.0f ? g * (gMaxPos.x - gMinPos.x) / (3.0f * gBrickH) : 0.0f;
}

int GoldPrize::BarRows() {
    float g = 500.0f / gViewDepth;
    float rowHeight = BarScale() * gBrickW * 0.5f;
    if (rowHeight <= 0.0f) return 0;
    return int(g * (gMaxPos.y - gMinPos.y) / rowHeight + 0.5f);
}

int GoldPrize::LayoutBars(int amount, int mode, IRNG& rng, GoldSlot* out, int count) {
    int m = BarRows();
    if (m <= 1) return 0;
    float g = 500.0f / gViewDepth;
    float l = BarScale();
    int slots = 3 * m - 3;
    int special = mode == MODE_VIDEO ? 2 * (m - 1) / 3 - 1 : m - 2;
    int run = 0;
    int placed = 0;
    for (int j = 0; j < slots && placed < amount && placed < count; ++j) {
        int row = j / 3, column = j % 3;
        bool takes = run > 1 || column != 1 || (row == special && mode != MODE_FREE);
        if (!takes) {
            run = 3 + int(rng.GenerateRand() & 1u);
            continue;
        }
        float u = (j / 6) % 2 == 0 ? 1.0f : -1.0f;
        float x = (u > 0.0f ? g * gMinPos.x : g * gMaxPos.x) +
                  l * gBrickH * u * (float(column) + 0.5f * float(row % 2));
        float y = g * gMaxPos.y - (float(row) + 0.25f) * l * gBrickW * 0.5f;
        out[placed].pos = Vector3(x, y, -500.0f);
        out[placed].delay = float(j) / float(slots);
        ++placed;
        --run;
    }
    return placed;
}

// ------------------------------------------------------------------ the bars

void GoldPrize::InitBars() { parts->activeBars = 0; }
void GoldPrize::StopBars() { parts->activeBars = 0; }
void GoldPrize::DropBars() {}
void GoldPrize::CollectBars() {}
void GoldPrize::SimulateBars(float) {}
void GoldPrize::FrameBars() {}
void GoldPrize::RenderBars(Renderer&) {}
int GoldPrize::GetActiveBarCount() const { return parts->activeBars; }

// ------------------------------------------------------------------ WinPrize_Gold

WinPrize_Gold::WinPrize_Gold() : parts(new Parts), state(0), time(0.0f) {}
WinPrize_Gold::~WinPrize_Gold() { delete parts; }
void WinPrize_Gold::Initialize() { state = STATE_CLOSED; }
void WinPrize_Gold::Open(UIElement* parent) {
    Initialize();
    if (parent) parent->AddChild(this);
    state = STATE_SHOWN;
}
void WinPrize_Gold::Close() {
    state = STATE_CLOSED;
    if (GetParent()) GetParent()->RemoveChild(this);
}
void WinPrize_Gold::Simulate(float dt) { time += dt; }
void WinPrize_Gold::Frame() {}
void WinPrize_Gold::Render(Renderer&) {}
bool WinPrize_Gold::ProcessMessage(const InputMessage&) { return false; }
int WinPrize_Gold::GetActiveBarCount() const { return 0; }
int WinPrize_Gold::GetActiveGrabCount() const { return 0; }
void WinPrize_Gold::BuildPile() {}
void WinPrize_Gold::SendBars() {}
