/*
 * Pays out gold and shows it as falling bars on two screens. GoldPrize is set up by one of its
 * Start calls, which fix amount and mode, and then by Open; from there Simulate drives a state
 * machine: grant or video, drop, count, fade, close. The gold is booked in the save data before
 * the first bar falls, so the Collect button only ends the show. WinPrize_Gold needs just Open,
 * which builds a pile of bars that its button sends to the gold counter. Both draw from fixed
 * pools of particles, reused through their active flag. The free helpers at the top prepare
 * pictures, skins, lights and projections.
 */
#include "gameplay/gold_prize.h"

#include <cmath>

#include "foundation/format.h"
#include "gameplay/brick.h"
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
#include "shell/view_state.h"
#include "effects/effect_list.h"
#include "effects/particle.h"
#include "effects/brick_skin.h"
#include "effects/hit_effects.h"
#include "effects/ribbon.h"
#include "gameplay/game_ui.h"
#include "shell/gold_ui.h"
#include "graphics/model_maker.h"

namespace {

enum : uint32_t {
    SOUND_PRIZE_OPEN = 0x3A67AAA3u,
    SOUND_RESUME = 0x048AA67Eu,
    SOUND_CLINK = 0x337D178Du,
    SOUND_COLLECT = 0xDA4F9D3Cu,
};

// ShowAd and FetchAd are both called with this placement, so the ad fetched after a claim is meant
// for the next showing.
const char kRewardPlacement[] = "reward-game";

const float kPi = 3.14159265f;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

Vector3 ScreenCentre() { return Vector3(0.5f * (gMinPos.x + gMaxPos.x), 0.5f * (gMinPos.y + gMaxPos.y), 0.0f); }

// An element outside the tree never counts as holding the focus, so one that has been removed does
// not hand the focus on.
bool HoldsFocus(UIElement* e) { return e->GetParent() && e->GetInputFocus() == e; }

}  // namespace

// Treats a picture as two frames stacked vertically. A sheet 128 high with dv 0.5 becomes frames
// 64 high with dv 0.25. It changes anim in place, so a second call would halve it again.
void SplitTwoFrames(AnimationData& anim) {
    anim.height /= 2;
    anim.dv *= 0.5f;
    anim.frames = 2;
    anim.framesX = 1;
    anim.framesY = 2;
}

// The found picture goes into a local copy and the resource stays as it was, so a model without a
// texture repeats the lookup on each call.
AnimationData ModelPicture(const ModelResource& model) {
    if (model.anim.texture) return model.anim;
    // A model made before the sheet it names keeps no picture; look it up now.
    AnimationData anim = model.anim;
    const wchar_t* name = model.GetParams().FindParamValue(L"anim");
    if (name && name[0]) GetAnimResource(name, anim);
    return anim;
}

// Builds the model name from the index, so index 7 looks for "smallbrick7".
void SetPreviewSkin(const SkinData& s, BrickSkin& skin) {
    CString<wchar_t> name;
    name.Format(L"smallbrick%d", s.index);
    if (const ModelResource* m = FindModel(name.c_str())) {
        skin.meshModel = m->model;
        skin.skinAnim = skin.glowAnim = ModelPicture(*m);
    } else {
        // Without a model the mesh and both pictures are cleared, so a skin object used before
        // does not keep showing the previous brick.
        skin.meshModel = Nox::Model();
        skin.skinAnim = skin.glowAnim = AnimationData();
    }
    skin.material = s.material;
    skin.shadowFrame = s.shadowFrame;
    skin.reflectOpacity = s.reflectOpacity;
    skin.InitMesh();
}

// Turns 0xRRGGBB into three values from 0 to 1 and ignores the top byte. For example 0x525252 has
// 82 in each channel, which gives about 0.32.
Vector3 ColorVector(unsigned rgb) {
    return Vector3(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f);
}

// The light position must already be in view space. The callers here run it through the TT_VIEW
// transform first.
void SetLights(Renderer& r, const Vector3& viewPos, unsigned ambient, unsigned diffuse, float nearRange,
               float farRange) {
    UniformData& u = r.GetUniformData();
    u.SetUniform("u_lightPos", viewPos);
    u.SetUniform("u_lightAmbient", ColorVector(ambient));
    u.SetUniform("u_lightDiffuse", ColorVector(diffuse));
    u.SetUniform("u_lightRange", Vector2(nearRange, farRange));
}

Nox::Transform ShareIconProjection(int width, int height) {
    Nox::Transform p = MakeScreenProjection(width, height, gViewDepth);
    // Elements 0 and 5 scale x and y, so something 400 wide covers the width that 100 would
    // normally take. The depth terms are left alone.
    p[0] *= 0.25f;
    p[5] *= 0.25f;
    return p;
}

struct GoldPrize::Gold : public Particle {
    Nox::Mesh mesh;

    void Initialize(VertexBuffer* vb) override {
        Particle::Initialize(vb);
        // The mesh uses the shared mesh buffer whatever buffer is passed in; vb only reaches the
        // Particle base.
        mesh.SetVertexBuffer(VB::pMeshVB);
        mesh.SetShader(SHADER_REFLECT_LIT);
    }
    void Draw(const Nox::Transform& world, const Vector3& s, float opacity, int f, unsigned int, Renderer& r) override {
        mesh.SetAnimation(GetAnim());
        mesh.SetTransform(world);
        mesh.SetOpacity(opacity);
        mesh.SetScale(s);
        mesh.SetFrame(f);
        mesh.Render(r);
    }
};

struct GoldPrize::Parts {
    EffectList<GoldPrize::Gold> golds;
};


// ------------------------------------------------------------------ GoldPrize

GoldPrize::GoldPrize()
    : previousFocus(nullptr), normalTex(nullptr), parts(new Parts), amount(0), mode(MODE_FREE), state(STATE_NEW),
      time(0.0f), fade(0.0f), target(0), shown(0.0f), shakeCount(0), numberShown(-1) {}

GoldPrize::~GoldPrize() { delete parts; }

// Resets the prize to closed and clears amount and mode. The Start methods therefore call it first
// and set their own values afterwards; the other way round they would be lost.
void GoldPrize::Initialize() {
    VertexBuffer* vb = VB::pGameVB;
    veil.SetVertexBuffer(vb);
    veil.SetAnimation(AnimationData());
    veil.SetShader(SHADER_DIFFUSE);
    veil.SetColor(0x000000u);
    veil.SetOrigin(Vector2(0.5f, 0.5f));
    // The extra 12 units let the veil reach 6 units past each screen edge, since it is centred.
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

// Clamps the gift count to the table, so the last row repeats for good: with 5 rows, count 7 gives
// row 4. An empty table also gives 0, which is no valid row, so callers check the table size
// before using the result.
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

// Expects a Start method to have set amount and mode. Children left from an earlier showing, such
// as the Collect button, are dropped first. With a null parent the states still run, but the
// element is not attached and takes no focus.
void GoldPrize::Open(UIElement* parent) {
    RemoveChildren();
    if (parent) {
        if (GetParent()) GetParent()->RemoveChild(this);
        parent->AddChild(this);
        // Opened again while open: the focus to give back stays the first one.
        if (GetInputFocus() != this) previousFocus = GetInputFocus();
        SetInputFocus(this);
    }
    // Bars from an earlier opening would otherwise stay active, take up the pool and keep the fade
    // from ending in Close.
    StopBars();
    state = STATE_GRANTING;
    time = 0.0f;
    fade = 0.0f;
    shown = 0.0f;
    target = 0;
    shakeCount = 0;
    // No count is ever -1, so the first frame of counting has to format the text anew.
    numberShown = -1;
    if (mode == MODE_VIDEO) Sound::PostEvent(SOUND_PRIZE_OPEN, 0);
}

// Does not touch the input focus; the fading state gives that back before it calls this.
void GoldPrize::Close() {
    state = STATE_CLOSED;
    if (GetParent()) GetParent()->RemoveChild(this);
}

// Books a free gift or a mission reward; the video path goes through ClaimVideo instead.
// Everything is stored before the bars drop, so ending the show early costs the player nothing.
void GoldPrize::Grant() {
    Analytics::Event e = CreateEvent(mode == MODE_FREE ? "FreeGift_Gold" : "MissionComplete", 0x7801);
    e.AddParam("GoldReward", amount);
    Analytics::LogEvent(e);
    Analytics::LogFirstEvent(e, mode == MODE_FREE ? UserFlag::FirstFreeGift : UserFlag::FirstMissionComplete);

    SaveState* save = SaveState::GetInstance();
    // The user data is edited in a local copy and written back whole, so a change made to the
    // stored data between these two steps would be overwritten.
    UserData user = save->GetUserData();
    target = amount;
    user.gold += amount;
    if (mode == MODE_FREE) {
        const GameData* data = GameData::GetInstance();
        user.giftCount += 1;
        user.lastGiftTime = NoxPlatform::GetEpochTime();
        // The count has just gone up, so the wait comes from the next row. If the gift was rolled
        // with count 2 from row 2, the wait is read from row 3, or from the last row if the table
        // is shorter.
        if (data->GetGiftCount() > 0) user.giftWait = data->GetGift(GiftIndex(user.giftCount, data->GetGiftCount())).interval;
    }
    save->SetUserData(user);
    SaveGameData();
}

// Runs once per claimed reward, since the state leaves STATE_VIDEO straight after. It books the
// gold, sets when the next ad is due and requests another ad.
void GoldPrize::ClaimVideo() {
    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    target = amount;
    user.gold += amount;
    if (user.adLevel < 10) user.adLevel = 0;
    // Measured on the play timer, and the cast drops the fraction: 1000.6 gives 1180.
    user.nextAdTime = uint32_t(save->GetTime(TIMER_PLAY) + 180.0);
    user.adCount += 1;
    save->SetUserData(user);
    gSessionAdCount += 1;
    qelAds::FetchAd(qelAds::AD_REWARDED, kRewardPlacement);

    Analytics::Event e = CreateEvent("ShowAd", 0xD801);
    Analytics::LogEvent(e);
    // The same event is logged twice under two names, so the first-time event below carries the
    // second name.
    e.name = "RewardVideo_Gold";
    Analytics::LogEvent(e);
    Analytics::LogFirstEvent(e, UserFlag::FirstRewardVideoGold);
    SaveGameData();
}

// Each state waits until time is above zero, so setting time to a negative value is how a
// transition adds a pause. The comparisons rely on the order of the states: those below
// STATE_GRANTING are idle, and STATE_FADING must come after STATE_COUNTING or the veil would fade
// in and out at once.
void GoldPrize::Simulate(float dt) {
    if (state < STATE_GRANTING) return;
    time += dt;
    if (state <= STATE_COUNTING) fade = Clamp01(fade + dt / 0.7f);
    switch (state) {
    case STATE_GRANTING:
        if (time <= 0.0f) break;
        if (mode == MODE_VIDEO) {
            // Both ways out of STATE_VIDEO call Resume. A new exit must do so too, or the sound
            // stays suspended.
            Sound::Suspend();
            qelAds::ShowAd(kRewardPlacement);
            state = STATE_VIDEO;
            // Gives the ad half a second to appear before the first check.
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
        // The reward is asked for before the ad's visibility, so it is paid even if the ad still
        // reports as showing.
        if (qelAds::ClaimReward(reward)) {
            ClaimVideo();
            state = STATE_DROPPING;
            time = -0.1f;
            Sound::Resume();
            Sound::PostEvent(SOUND_RESUME, 0);
        } else if (qelAds::IsAdShowing()) {
            // Holding time at zero makes the one-second limit run from the last moment the ad was
            // seen. A reward that arrives shortly after the ad closes is still paid, and an ad
            // that never appears gives up 1.5 s after ShowAd.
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
        // The button joins the tree only now, so it is not on screen while the gold is being
        // granted or the ad runs.
        AddChild(&collectButton);
        DropBars();
        state = STATE_COUNTING;
        time = 0.0f;
        break;
    case STATE_COUNTING: {
        if (time <= 0.0f) break;
        // The count runs at five times the remainder per second, but at least 15. With 100 to go
        // it moves at 500 per second; from 3 to go the floor takes over. Without the floor it
        // would creep towards the target and the whole number shown would stay one short.
        float step = 5.0f * (float(target) - shown);
        if (step < 15.0f) step = 15.0f;
        shown += step * dt;
        if (shown > float(target)) shown = float(target);
        if (shown < 0.0f) shown = 0.0f;
        // One shake for each tenth of a second, up to the tenth, which spans the second in which
        // the bars land. A slow frame that skips several tenths gives one shake, not several.
        int h = int(time / 0.1f);
        if (h > shakeCount && h <= 10) {
            shakeCount = h;
            ShakeScreen(3.0f, 0.4f, 0.0f);
        }
        break;
    }
    case STATE_FADING:
        // The veil is gone after 0.4 s, while a bar may fly for 0.5 s after a delay of up to 0.2
        // s. So the focus goes back first, and Close waits until no bar is active.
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
        // The text is formatted again only when the whole number changes, not on every frame.
        if (int(shown) != numberShown || numberString.IsEmpty()) {
            numberShown = int(shown);
            FormatNumberW(numberShown, numberString, L",");
            numberText.SetText(numberString.c_str());
        }
        numberText.SetFade(1.0f);
        numberText.Render(r);
    }
}

bool GoldPrize::ProcessMessage(const InputMessage&) {
    if (state < STATE_GRANTING) return false;
    if (!collectButton.GetButtonReleased()) return false;
    // The release is used up even when the state does not accept it, so an early press cannot
    // trigger the collection later.
    collectButton.ResetInput();
    if (state != STATE_COUNTING) return false;
    // Collecting is allowed before the count reaches the target, because the gold is already
    // booked.
    CollectBars();
    state = STATE_FADING;
    time = 0.0f;
    Sound::PostEvent(SOUND_COLLECT, 0);
    RemoveChild(&collectButton);
    return true;
}

// Sizes a bar so that three brick heights span the scaled screen width; the bars lie on their
// side. The factor 500 / gViewDepth recurs in BarRows, LayoutBars and DropBars and must stay the
// same in all of them.
float GoldPrize::BarScale() {
    float g = 500.0f / gViewDepth;
    return gBrickH > 0.0f ? g * (gMaxPos.x - gMinPos.x) / (3.0f * gBrickH) : 0.0f;
}

// Rows overlap by half a brick width. The count is rounded to the nearest whole row, and bricks
// without a size give 0, which makes LayoutBars place nothing.
int GoldPrize::BarRows() {
    float g = 500.0f / gViewDepth;
    float rowHeight = BarScale() * gBrickW * 0.5f;
    if (rowHeight <= 0.0f) return 0;
    return int(g * (gMaxPos.y - gMinPos.y) / rowHeight + 0.5f);
}

// Fills out with up to min(amount, count) places, from the bottom row upwards, and returns how
// many it wrote. With m = 8 there are 21 slots in 7 rows of 3; a small amount fills only the
// lowest rows.
int GoldPrize::LayoutBars(int amount, int mode, IRNG& rng, GoldSlot* out, int count) {
    int m = BarRows();
    if (m <= 1) return 0;
    float g = 500.0f / gViewDepth;
    float l = BarScale();
    int slots = 3 * m - 3;
    // The row whose middle slot is filled in any mode but the free one. With m = 8 it is row 3 for
    // a video (14 / 3 = 4, minus 1) and row 6, the top one, for a reward.
    int special = mode == MODE_VIDEO ? 2 * (m - 1) / 3 - 1 : m - 2;
    int run = 0;
    int placed = 0;
    for (int j = 0; j < slots && placed < amount && placed < count; ++j) {
        int row = j / 3, column = j % 3;
        // Outer columns are always taken; the middle one only while run is above 1 or in the
        // special row.
        bool takes = run > 1 || column != 1 || (row == special && mode != MODE_FREE);
        if (!takes) {
            // A gap sets run to 3 or 4, and each placed bar lowers it. With 3, two bars follow and
            // the next middle slot is a gap again; with 4, run is still 2 there, so that middle
            // slot is filled and the one after it is the gap.
            run = 3 + int(rng.GenerateRand() & 1u);
            continue;
        }
        // The side the columns start from changes every two rows: rows 0 and 1 count from the left
        // edge, rows 2 and 3 from the right. Odd rows are shifted by half a column, like
        // brickwork.
        float u = (j / 6) % 2 == 0 ? 1.0f : -1.0f;
        float x = (u > 0.0f ? g * gMinPos.x : g * gMaxPos.x) +
                  l * gBrickH * u * (float(column) + 0.5f * float(row % 2));
        float y = g * gMaxPos.y - (float(row) + 0.25f) * l * gBrickW * 0.5f;
        out[placed].pos = Vector3(x, y, -500.0f);
        // Taken from the slot and not from the bar, so a gap leaves a short pause. The value stays
        // below 1 s.
        out[placed].delay = float(j) / float(slots);
        ++placed;
        --run;
    }
    return placed;
}

// ------------------------------------------------------------------ the bars

void GoldPrize::InitBars() {
    EffectList<Gold>& golds = parts->golds;
    // Emptying the pool first keeps it at kBars however often the prize is initialized. Without a
    // gold model the bars still exist, only without picture and mesh data, so the states run as
    // usual.
    golds.RemoveAll();
    golds.Push(kBars);
    const ModelResource* model = FindModel(L"gold");
    for (int i = 0; i < golds.Count(); ++i) {
        golds[i].Initialize(VB::pGameVB);
        if (!model) continue;
        golds[i].SetAnimation(ModelPicture(*model));
        golds[i].mesh.SetMeshData(&model->model.GetMeshData());
    }
}

void GoldPrize::StopBars() {
    for (int i = 0; i < parts->golds.Count(); ++i) parts->golds[i].active = false;
}

void GoldPrize::DropBars() {
    GoldSlot slots[kBars];
    int n = LayoutBars(amount, mode, g_rng, slots, kBars);
    float g = 500.0f / gViewDepth;
    float height = g * (gMaxPos.y - gMinPos.y);
    float l = BarScale();
    int clinks = 0;
    for (int i = 0; i < n; ++i) {
        Gold* bar = parts->golds.FirstInactive();
        if (!bar) break;
        const Vector3& p = slots[i].pos;
        // Control times are fractions of the life given here: 0.000012 of 10000 s is the 0.12 s of
        // the fall. Changing the life changes the speed of the fall.
        bar->Start(10000.0f, slots[i].delay);
        bar->ClearControls();
        // Falls the height of the screen in 0.12 s and stays.
        bar->AddPos(0.0f, Vector3(p.x, p.y - height, p.z));
        bar->AddPos(0.000012f, p);
        bar->AddPos(1.0f, p);
        bar->AddFade(0.0f, 1.0f);
        bar->AddScale(0.0f, Vector3(l, l, l));
        bar->AddAngle(0.0f, Vector3(0.0f, 0.5f * kPi, 0.5f * kPi));
        bar->AddFrame(0.0f, 2.0f);
        // A landing clink, at most one every 0.07 s.
        if (0.07f * float(clinks) <= slots[i].delay) {
            Sound::QueueEvent(SOUND_CLINK, 0, slots[i].delay + 0.12f);
            ++clinks;
        }
    }
}

void GoldPrize::CollectBars() {
    EffectList<Gold>& golds = parts->golds;
    for (int i = 0; i < golds.Count(); ++i) {
        Gold& bar = golds[i];
        if (!bar.active || bar.GetTime() < 0.0f) {
            bar.active = false;  // not dropped yet
            continue;
        }
        FlyAway(bar);
    }
}

// Towards the viewer; bars near the centre aim at a ring around the camera.
void GoldPrize::FlyAway(Gold& bar) {
    // The pose is read before Start and ClearControls prepare the particle for its new flight.
    Vector3 p = bar.pos, s = bar.scale, a = bar.angle;
    float r[7];
    for (int i = 0; i < 6; ++i) r[i] = g_rngFast.GenerateF32();
    float u = std::sqrt(p.x * p.x + p.y * p.y) / 512.0f;
    // Is 1 at the centre of the screen and 0 from 512 units outwards. It sets the delay, spin, aim
    // and speed, so central bars leave first, turn more and fly faster.
    float v = Clamp01(1.0f - u);
    auto sign = [](float x) { return 2.0f * x - 1.0f < 0.0f ? -1.0f : 1.0f; };
    float w = 1.0f + 0.75f * v;
    Vector3 turn(sign(r[0]) * (kPi * r[1] - 0.5f * kPi), sign(r[2]) * (kPi * r[3] - 0.5f * kPi),
                 sign(r[4]) * (0.4f * kPi * r[5] - 0.2f * kPi));
    bar.Start(0.5f, 0.2f * (1.0f - v));
    bar.ShowDelay(true);
    // Removes the position track that holds the bar in place. None is added below, so vel can
    // carry it.
    bar.ClearControls();
    bar.AddFade(0.0f, 1.0f);
    bar.AddScale(0.0f, s);
    bar.AddAngle(0.0f, a);
    bar.AddAngle(1.0f, a - turn * w);
    bar.AddFrame(0.0f, 2.0f);
    bar.pos = p;
    // The angle has y flipped, and the sine below is subtracted to match, so the aim shifts
    // outwards along the bar's own direction. A bar at (256, 0) has v = 0.5 and aims at x = 128 +
    // 48 = 176. A bar at the exact centre has no direction and is given straight down.
    float e = std::fabs(p.x) < 1.1920929e-7f ? (p.y >= 0.0f ? -0.5f * kPi : 0.5f * kPi) : std::atan2(-p.y, p.x);
    Vector3 t((1.0f - v) * p.x + 96.0f * v * std::cos(e), (1.0f - v) * p.y - 96.0f * v * std::sin(e), -gViewDepth);
    Vector3 d = t - p;
    float len2 = d.x * d.x + d.y * d.y + d.z * d.z;
    // A bar already at its aim point gets no direction instead of a division by zero.
    d = len2 < 2.220446e-16f ? Vector3(0.0f, 0.0f, 0.0f) : d * (1.0f / std::sqrt(len2));
    r[6] = g_rngFast.GenerateF32();
    float speed = (p.z + gViewDepth) / gViewDepth * (3600.0f * v + 400.0f + 200.0f * r[6]);
    bar.vel = d * speed;
    // A step of zero length applies the new tracks without moving time on.
    bar.Simulate(0.0f);
}

void GoldPrize::SimulateBars(float dt) { parts->golds.Simulate(dt); }
void GoldPrize::FrameBars() { parts->golds.Frame(); }

void GoldPrize::RenderBars(Renderer& r) {
    Nox::Transform projection = r.GetTransform(TT_PROJECTION);
    Nox::Transform shaken = projection;
    // The shake goes into the projection for the bars alone; it is put back at the end, so the
    // number drawn afterwards stands still.
    shaken.SetPos(shaken.GetPos() + GetShakeOffset());
    r.SetTransform(TT_PROJECTION, shaken);
    DEPTHTEST depth = r.GetDepthTest();
    r.SetDepthTest(DT_READWRITE);
    Vector3 light(0.0f, 0.0f, -1200.0f);
    r.GetTransform(TT_VIEW).TransformPos(light);
    SetLights(r, light, 0x525252u, 0xFFFFFFu, 1500.0f, 1800.0f);
    r.GetUniformData().SetUniform("u_reflectOpacity", 1.0f);
    r.SetTexture(1, normalTex);
    parts->golds.Render(r);
    // Texture slot 1, the depth test and the projection are all put back, because Render goes on
    // to draw flat text.
    r.SetTexture(1, nullptr);
    r.SetDepthTest(depth);
    r.SetTransform(TT_PROJECTION, projection);
}

int GoldPrize::GetActiveBarCount() const { return parts->golds.CountActive(); }

// ------------------------------------------------------------------ WinPrize_Gold

struct WinPrize_Gold::Gold : public Particle {
    BrickMesh brick;

    void Initialize(VertexBuffer* vb) override {
        Particle::Initialize(vb);
        brick.Initialize(VB::pMeshVB);
        // The look comes from the global gold skin, which must be ready before the pool is
        // initialized.
        brick.SetSkin(gGoldSkin);
        brick.SetFloor(Vector3(0.0f, 256.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    }
    void Draw(const Nox::Transform& world, const Vector3& s, float opacity, int, unsigned int, Renderer& r) override {
        brick.SetTransform(world);
        brick.SetOpacity(opacity);
        brick.SetScale(s);
        brick.Render(r);
    }
    // Where the bar is drawn, also before its first draw.
    Nox::Transform World() const {
        // Works out the pose from the particle's fields, so it does not depend on Draw having run.
        // Rotations do not commute, so the order x, y, z and then the outer transform must stay.
        Nox::Transform w = rotation;
        w.Rotate(Vector3(1.0f, 0.0f, 0.0f), angle.x);
        w.Rotate(Vector3(0.0f, 1.0f, 0.0f), angle.y);
        w.Rotate(Vector3(0.0f, 0.0f, 1.0f), angle.z);
        w.SetPos(pos);
        transform.TransformTransform(w);
        return w;
    }
};

struct WinPrize_Gold::Parts {
    EffectList<WinPrize_Gold::Gold> golds;
    EffectList<GoldGrab> grabs;
    Ribbon disc;
};

WinPrize_Gold::WinPrize_Gold() : parts(new Parts), state(0), time(0.0f) {}

WinPrize_Gold::~WinPrize_Gold() { delete parts; }

// Called on every Open. It empties the child list and both pools before filling them, so reopening
// adds no second button and no extra bars.
void WinPrize_Gold::Initialize() {
    RemoveChildren();
    Ribbon& disc = parts->disc;
    disc.SetVertexBuffer(VB::pMenuVB);
    disc.SetShader(SHADER_DIFFUSE);
    disc.SetColor(0xFF000000u);
    disc.SetOpacity(0.6f);
    disc.ClearNodes();
    for (int i = 0; i < 32; ++i) {
        // Dividing by 31 puts the last of the 32 nodes at the angle of the first, which closes the
        // circle.
        float theta = -2.0f * kPi * float(i) / 31.0f;
        disc.AddNode(Vector3(0.0f, 0.0f, 0.0f), Vector3(std::cos(theta), std::sin(theta), 0.0f) * gBrickH,
                     0xFF000000u, 0xFF000000u, 2);
    }
    const ModelResource* model = FindModel(L"gold");
    EffectList<Gold>& golds = parts->golds;
    golds.RemoveAll();
    golds.Push(kBars);
    for (int i = 0; i < golds.Count(); ++i) {
        golds[i].Initialize(VB::pMeshVB);
        if (model) golds[i].SetAnimation(ModelPicture(*model));
    }
    EffectList<GoldGrab>& grabs = parts->grabs;
    grabs.RemoveAll();
    grabs.Push(kBars);
    for (int i = 0; i < grabs.Count(); ++i) grabs[i].Initialize(VB::pMeshVB);
    AnimationData anim;
    GetAnimResource("btn_freegift", anim);
    SplitTwoFrames(anim);
    button.Initialize(VB::pMenuVB, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    button.SetPos(Vector3(0.0f, 128.0f, 0.0f), Vector2(0.5f, 0.0f));
    AddChild(&button);
    state = STATE_CLOSED;
    time = 0.0f;
}

void WinPrize_Gold::Open(UIElement* parent) {
    Initialize();
    if (parent) parent->AddChild(this);
    BuildPile();
    state = STATE_SHOWN;
    time = 0.0f;
}

void WinPrize_Gold::Close() {
    state = STATE_CLOSED;
    if (GetParent()) GetParent()->RemoveChild(this);
}

// Four layers of bars drop in from nearer the viewer, one after another.
void WinPrize_Gold::BuildPile() {
    Nox::Transform frame;
    frame.RotateZ(0.35f * kPi);
    frame.Rotate(Vector3(1.0f, 0.0f, 0.0f), 0.3f * kPi);
    static const int layers[4][2] = {{3, 4}, {2, 3}, {2, 3}, {1, 2}};
    int q = 0, clinks = 0;
    for (int layer = 0; layer < 4; ++layer) {
        int rows = layers[layer][0], columns = layers[layer][1];
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < columns; ++j, ++q) {
                Gold* bar = parts->golds.FirstInactive();
                if (!bar) continue;
                Vector3 p((float(j) - 0.5f * float(columns) + 0.5f) * 0.6f * gBrickW,
                          (float(i) - 0.5f * float(rows) + 0.5f) * 0.6f * gBrickH, -0.5f * float(layer) * 0.6f * gBrickW);
                float delay = float(q) / float(kPileBars);
                bar->Start(10.0f, delay);
                // The pile must wait for the player, so the bars may not end with their 10 s life.
                // That life still sets the fall: 0.012 of 10 s is 0.12 s.
                bar->SetImmortal(true);
                bar->ClearControls();
                bar->AddPos(0.0f, p + Vector3(0.0f, 0.0f, -500.0f));
                bar->AddPos(0.012f, p);
                bar->AddPos(1.0f, p);
                bar->AddFade(0.0f, 1.0f);
                bar->AddScale(0.0f, Vector3(0.6f, 0.6f, 0.6f));
                bar->AddAngle(0.0f, Vector3(0.0f, 0.0f, 0.0f));
                bar->AddFrame(0.0f, 2.0f);
                bar->SetTransform(frame);
                if (0.07f * float(clinks) <= delay) {
                    Sound::QueueEvent(SOUND_CLINK, 0, delay + 0.12f);
                    ++clinks;
                }
            }
        }
    }
}

void WinPrize_Gold::Simulate(float dt) {
    time += dt;
    // SendBars starts the flights in the same call that enters this state, so zero flights means
    // that all have landed or none could start, and the screen closes either way.
    if (state == STATE_COLLECTING && GetActiveGrabCount() == 0) Close();
    parts->golds.Simulate(dt);
    parts->grabs.Simulate(dt);
}

void WinPrize_Gold::Frame() {
    parts->golds.Frame();
    parts->grabs.Frame();
}

void WinPrize_Gold::Render(Renderer& r) {
    if (state < STATE_SHOWN) return;
    float s = Clamp01(time / 0.3f);
    Nox::Transform t;
    t.Scale(Vector3(s, s, s));
    parts->disc.SetTransform(t);
    parts->disc.Render(r);
    r.SetDepthTest(DT_READWRITE);
    Vector3 light(0.0f, -300.0f, -500.0f);
    r.GetTransform(TT_VIEW).TransformPos(light);
    SetLights(r, light, 0x525252u, 0xFFFFFFu, 800.0f, 1000.0f);
    parts->golds.Render(r);
    parts->grabs.Render(r);
    // The depth test is off on return, whatever it was before the call.
    r.SetDepthTest(DT_OFF);
}

bool WinPrize_Gold::ProcessMessage(const InputMessage&) {
    if (!button.GetButtonReleased()) return false;
    button.ResetInput();
    // Further presses while the bars are flying are swallowed and start nothing.
    if (state != STATE_SHOWN) return true;
    state = STATE_COLLECTING;
    time = 0.0f;
    SendBars();
    return true;
}

// Nearest the gold counter first, one after another over a second.
void WinPrize_Gold::SendBars() {
    EffectList<Gold>& golds = parts->golds;
    int n = golds.CountActive();
    if (n == 0) return;
    // Distance is measured to a point 800 units nearer the viewer than the counter, so the order
    // depends on depth as well as on the position on screen.
    Vector3 aim(gGoldPos.x, gGoldPos.y, gGoldPos.z - 800.0f);
    float delay = 0.0f;
    for (;;) {
        Gold* nearest = nullptr;
        float best = 0.0f;
        for (int i = 0; i < golds.Count(); ++i) {
            if (!golds[i].active) continue;
            Vector3 d = golds[i].World().GetPos() - aim;
            float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
            if (!nearest || d2 < best) {
                nearest = &golds[i];
                best = d2;
            }
        }
        if (!nearest) break;
        if (GoldGrab* grab = parts->grabs.FirstInactive()) {
            // The brick gets its pose before the flight starts from it, since a bar that has not
            // been drawn yet carries none.
            nearest->brick.SetTransform(nearest->World());
            nearest->brick.SetScale(nearest->scale);
            grab->Start(nearest->brick, gGoldPos, delay);
            // Spreads the starts over one second: with 26 bars they are about 0.04 s apart. A bar
            // that finds no free flight just disappears and takes up no time.
            delay += 1.0f / float(n);
        }
        nearest->active = false;
    }
}

int WinPrize_Gold::GetActiveBarCount() const { return parts->golds.CountActive(); }
int WinPrize_Gold::GetActiveGrabCount() const { return parts->grabs.CountActive(); }
