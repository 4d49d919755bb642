/*
 * Runs the continue offer as a state machine stepped by Simulate. The heart flies in, then
 * ProcessMessage waits for a choice: spending a heart leads through accepted and shake to the
 * fade, a video joins that path once its reward is claimed, and declining goes straight to the
 * fade. The member hearts is the number on show, while the true count lives in the saved round and
 * changes only in SpendHeart and ClaimVideo. The clock named time restarts with each new state,
 * and a negative start serves as a delay. DTMeter::Initialize has to run first, since it sets
 * gLivesPos, where the heart starts.
 */
#include "gameplay/revive.h"

#include <cmath>

#include "foundation/color.h"
#include "gameplay/brick.h"
#include "gameplay/round_hud.h"
#include "graphics/camera.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "graphics/text_format.h"
#include "effects/force_field.h"
#include "effects/hit_effects.h"
#include "shell/ads.h"
#include "shell/analytics.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/sound.h"

namespace {

const char* const kRewardPlacement = "reward-continue";
const float kPi = 3.14159265f;

enum : uint32_t {
    SOUND_OFFER = 0xD70363F5u,
    SOUND_HEART_SMASH = 0xADD0B813u,
};

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

void SetButton(Button& b, const char* sheet, float y) {
    AnimationData anim;
    GetAnimResource(sheet, anim);
    // The three buttons share one type, because ProcessMessage tells them apart by object and not
    // by the type they report.
    b.Initialize(VB::pGameVB, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    b.SetPos(Vector3(0.0f, y, 0.0f), Vector2(0.5f, 1.0f));
}

void AddRoundParams(Analytics::Event& e, const RoundData& round) {
    e.AddParam("Death", Analytics::GetDeathTypeText(round.deathType));
    e.AddParam("GoldCollected", round.gold);
    e.AddParam("WaveCount", round.waveCount);
    e.AddParam("BrickCount", round.brickCount);
}

}  // namespace

Revive::Revive()
    : accepted(false), previousFocus(nullptr), state(STATE_CLOSED), time(0.0f), age(0.0f), dim(0.0f), hearts(0),
      shownCount(-1) {}

Revive::~Revive() {}

void Revive::Initialize() {
    VertexBuffer* vb = VB::pGameVB;
    shade.SetVertexBuffer(vb);
    shade.SetAnimation(AnimationData());
    shade.SetShader(10);
    shade.SetColor(0xFF000000);
    shade.SetOrigin(Vector2(0.5f, 0.5f));
    shade.SetSize(Vector2(gMaxPos.x - gMinPos.x + 12.0f, gMaxPos.y - gMinPos.y + 12.0f));
    shade.SetPos(Vector3((gMinPos.x + gMaxPos.x) * 0.5f, (gMinPos.y + gMaxPos.y) * 0.5f, 0.0f));

    AnimationData signAnim;
    GetAnimResource("continue", signAnim);
    sign.SetVertexBuffer(vb);
    sign.SetAnimation(signAnim);
    sign.SetShader(16);
    sign.SetColor(0xFFFFFFFF);
    sign.SetOrigin(Vector2(0.5f, 0.5f));
    sign.SetPos(Vector3(0.0f, gMaxPos.y - 320.0f, 0.0f));

    heart.Initialize(VB::pMeshVB);
    heart.SetSkin(gHeartSkin);
    heartSmash.Initialize(VB::pMeshVB);

    SetButton(watchButton, "btn_continue-watch", gMaxPos.y - 166.0f);
    // Same height as the watch button: only one of the two is added at a time, depending on
    // whether hearts are left.
    SetButton(heartButton, "btn_continue-yes", gMaxPos.y - 166.0f);
    SetButton(noButton, "btn_continue-no", gMaxPos.y - 76.0f);

    title.SetVertexBuffer(vb);
    title.SetFont(FindFont("duro_large"));
    title.SetShader(16);
    title.SetTextColor(0xFFFFFFFF);
    title.SetFormat(TF_MULTILINE | TF_TOP | TF_CENTER);
    title.SetTrackingV(-12.0f);
    title.SetBounds(-256, 0, 512, 512);
    title.SetPos(Vector3(0.0f, gMinPos.y + 80.0f, 0.0f));
    title.SetText(GameStrings::GetInstance()->Get(L"ReviveTitle").GetBuffer());

    count.SetVertexBuffer(vb);
    count.SetFont(FindFont("round_large"));
    count.SetShader(14);
    count.SetBounds(-128, -32, 256, 64);
    count.SetFormat(TF_CENTER | TF_MIDDLE);
    count.SetTrackingH(-8.0f);
    count.SetScale(0.5f);
    // Forces UpdateCount to write the text on its next call, as a fresh count of 0 or more never
    // equals -1.
    shownCount = -1;

    state = STATE_CLOSED;
    time = 0.0f;
}

void Revive::Open(UIElement* parent) {
    Initialize();
    RemoveChildren();
    if (parent) {
        parent->AddChild(this, UI_DEFAULT);
        previousFocus = GetRoot()->GetInputFocus();
        GetRoot()->SetInputFocus(this);
    }
    heart.SetSkin(gHeartSkin);
    // The heart stays unseen until the first step of the flight has placed it and sets the opacity
    // to 1.
    heart.SetOpacity(0.0f);
    shade.SetOpacity(0.0f);
    title.SetFade(0.0f);
    count.SetFade(0.0f);
    sign.SetOpacity(0.0f);
    hearts = SaveState::GetInstance()->GetRoundData().hearts;
    heartPos = gLivesPos;
    state = STATE_FLY_IN;
    time = 0.0f;
    age = 0.0f;
    dim = 0.0f;
    accepted = false;
    Sound::PostEvent(SOUND_OFFER, 0);
}

// Takes all three away although only two are up at once, so callers need not know which pair was
// offered.
void Revive::RemoveButtons() {
    RemoveChild(&watchButton);
    RemoveChild(&heartButton);
    RemoveChild(&noButton);
}

bool Revive::ProcessMessage(const InputMessage&) {
    if (state != STATE_OFFER) return false;
    // Asking HasElement first means a release left in a button that is not part of this offer is
    // ignored.
    if (HasElement(&watchButton) && watchButton.GetButtonReleased() != BUTTON_NONE) {
        watchButton.ResetInput();
        // A video is only offered when one is ready to show.
        if (qelAds::IsAdReady(kRewardPlacement)) {
            RemoveButtons();
            state = STATE_VIDEO;
            time = 0.0f;
            // ClaimVideo resumes the sound on both of its ways out of STATE_VIDEO; a new way out
            // must do so too.
            Sound::Suspend();
            qelAds::ShowAd(kRewardPlacement);
        } else {
            popup.Initialize(VB::pMenuVB);
            Nox::Array<ButtonType> buttons;
            buttons.Push(BUTTON_OK);
            popup.AddPage(GameStrings::GetInstance()->Get(L"NoAdAvailable"), buttons);
            // The state and the buttons are left as they are, so the player can try again or
            // decline after the message.
            popup.Open(this);
        }
        return true;
    }
    if (HasElement(&heartButton) && heartButton.GetButtonReleased() != BUTTON_NONE) {
        heartButton.ResetInput();
        RemoveButtons();
        // Lowers only the number on show. The saved round follows in SpendHeart 0.2 s later, when
        // time has risen above zero: with 3 hearts the count reads x2 at once while the save still
        // holds 3.
        hearts -= 1;
        state = STATE_ACCEPTED;
        time = -0.2f;
        return true;
    }
    if (HasElement(&noButton) && noButton.GetButtonReleased() != BUTTON_NONE) {
        noButton.ResetInput();
        RemoveButtons();
        state = STATE_FADE;
        time = 0.0f;
        return true;
    }
    return false;
}

void Revive::Simulate(float dt) {
    age += dt;
    time += dt;
    switch (state) {
        case STATE_FLY_IN:
            if (time > 0.0f) {
                const float a = std::fmin(time, 1.0f);
                const float k = 1.0f - a;
                // Eases out: halfway through the second b is already 0.875, so the heart starts
                // fast and settles slowly. At b = 1 both rotations have made one full turn and the
                // heart faces front again.
                const float b = 1.0f - k * k * k;
                heartPos = gLivesPos * (1.0f - b) + Vector3(-32.0f, -48.0f, -0.35f * gViewDepth) * b;
                Nox::Transform t;
                t.RotateY(2.0f * kPi * b);
                t.RotateZ(2.0f * kPi * b);
                t.SetPos(heartPos);
                // Kept as the resting pose that ShakeHeart starts from on each step.
                heartTransform = t;
                heart.SetTransform(t);
                const float s = b + 0.2f * (1.0f - b);
                heart.SetScale(Vector3(s, s, s));
                heart.SetOpacity(1.0f);
                heart.SetShadowOpacity(b * b * b * b * b * b);
                // The screen darkens only in the second half of the flight, from 0 at 0.5 s to 1
                // at 1 s.
                if (a > 0.5f) dim = 2.0f * (a - 0.5f);
                if (time >= 1.0f) {
                    state = STATE_OFFER;
                    time = 0.0f;
                    AddChild(hearts > 0 ? &heartButton : &watchButton, UI_DEFAULT);
                    AddChild(&noButton, UI_DEFAULT);
                }
            }
            break;
        case STATE_OFFER:
            if (time > 0.0f) {
                const float f = Clamp01(time / 0.3f);
                sign.SetOpacity(f);
                count.SetFade(f);
                title.SetFade(f);
            }
            break;
        case STATE_ACCEPTED:
            if (time > 0.0f) SpendHeart();
            break;
        case STATE_VIDEO:
            ClaimVideo();
            break;
        case STATE_SHAKE:
            if (time > 0.0f) ShakeHeart();
            break;
        case STATE_FADE:
            if (time > 0.0f) FadeAway();
            break;
        default:
            break;
    }
    // The buttons borrow the sign's opacity, so they fade in with it over the first 0.3 s of the
    // offer.
    const float o = sign.GetOpacity();
    watchButton.SetOpacity(o);
    heartButton.SetOpacity(o);
    noButton.SetOpacity(o);
    if (heartSmash.active) heartSmash.Simulate(dt);
    UpdateCount();
}

// Runs once per accepted offer, because it leaves STATE_ACCEPTED in the same call. The member
// hearts is not touched here, as it was already lowered when the choice was made.
void Revive::SpendHeart() {
    RemoveButtons();
    RoundData round = SaveState::GetInstance()->GetRoundData();
    round.hearts -= 1;
    round.continues += 1;
    SaveState::GetInstance()->SetRoundData(round);

    Analytics::Event e = CreateEvent("Continue", 1);
    AddRoundParams(e, round);
    Analytics::LogEvent(e);
    // The game is written out here only when LogFirstEvent reports true.
    if (Analytics::LogFirstEvent(e, UserFlag::FirstContinue)) SaveGameData();
    state = STATE_SHAKE;
    time = 0.0f;
}

// Polled on each step while in STATE_VIDEO, until a reward can be claimed or the ad is gone.
void Revive::ClaimVideo() {
    qelAds::AdReward reward;
    if (qelAds::ClaimReward(reward)) {
        SaveState* save = SaveState::GetInstance();
        UserData user = save->GetUserData();
        if (user.adLevel < 10) user.adLevel = 0;
        user.nextAdTime = uint32_t(save->GetTime(TIMER_PLAY) + 180.0);
        user.adCount += 1;
        save->SetUserData(user);
        gSessionAdCount += 1;
        RoundData round = save->GetRoundData();
        round.hearts = 3;
        save->SetRoundData(round);
        // One less than the 3 just saved, because SpendHeart is about to take one from the save.
        // Both then stand at 2.
        hearts = 2;
        qelAds::FetchAd(qelAds::AD_REWARDED, kRewardPlacement);

        Analytics::Event e = CreateEvent("ShowAd", 0xD801);
        e.AddParam("WaveCount", round.waveCount);
        Analytics::LogEvent(e);
        // The same event is sent again under a second name and keeps its parameters.
        e.name = "RewardVideo_Continue";
        Analytics::LogEvent(e);
        Analytics::LogFirstEvent(e, UserFlag::FirstRewardVideoContinue);
        SaveGameData();
        state = STATE_ACCEPTED;
        time = -0.25f;
        Sound::Resume();
    } else if (!qelAds::IsAdShowing() && time > 1.0f) {
        state = STATE_OFFER;
        time = 0.0f;
        AddChild(hearts > 0 ? &heartButton : &watchButton, UI_DEFAULT);
        AddChild(&noButton, UI_DEFAULT);
        Sound::Resume();
    }
}

void Revive::ShakeHeart() {
    const float d0 = std::fmin(time / 0.02f, 1.0f);
    const float d = d0 * d0 * d0;
    const float s = std::sin(53.407078f * time), c = std::cos(62.831856f * time);
    // Starts from the stored pose each time, so the jolts do not add up. The cube of d0 lets them
    // grow from nothing to full strength within 0.02 s.
    Nox::Transform t = heartTransform;
    t.RotateX(0.04f * kPi * d * s);
    t.RotateY(0.04f * kPi * d * c);
    t.SetPos(heartPos + Vector3(2.0f * d * s, 2.0f * d * c, 0.0f));
    heart.SetTransform(t);
    if (time >= 0.02f) {
        state = STATE_FADE;
        time = 0.0f;
        // Set when the heart breaks and not when the button is pressed, so whoever watches the
        // flag goes on only after the heart has been spent.
        accepted = true;
        SetEffectComplexity(1.0f);
        heartSmash.Start(MATERIAL_HEART, heartPos, t, Vector3(0.0f, 0.0f, 0.0f), Vector2(gBrickW, gBrickH),
                         heart.brickAnim, 1.0f, 1.0f, 0.0f);
        Sound::PostEvent(SOUND_HEART_SMASH, 0);
    }
}

void Revive::FadeAway() {
    heart.SetOpacity(0.0f);
    UIElement* root = GetRoot();
    // The focus goes back on the first step of the fade, before the element leaves the tree, and
    // only if it is still held here.
    if (root && root->GetInputFocus() == this) root->SetInputFocus(previousFocus);
    const float k = Clamp01(time / 0.3f);
    const float f = 1.0f - k * k;
    count.SetFade(f);
    title.SetFade(f * f);
    dim = 1.0f - Clamp01((time - 0.3f) / 0.2f);
    // Waits for the smash as well as the clock, because the pieces are stepped and drawn by this
    // element and would vanish with it.
    if (time >= 0.2f && !heartSmash.active) {
        state = STATE_CLOSED;
        time = 0.0f;
        if (GetParent()) GetParent()->RemoveChild(this);
    }
}

void Revive::Frame() {
    if (heartSmash.active) heartSmash.Frame();
}

void Revive::UpdateCount() {
    if (hearts == shownCount) return;
    shownCount = hearts;
    countText.Format(L"x%d", hearts);
    count.SetText(countText.GetBuffer());
    count.SetTextColor(hearts < 1 ? 0xFFAB0000 : 0xFF000000);
}

// The shade is drawn with the depth test off so that it covers the scene, the heart and its pieces
// with it on, and the count and sign with it off again so that they lie on top.
void Revive::Render(Renderer& r) {
    if (state < STATE_FLY_IN) return;
    r.SetDepthTest(DT_OFF);
    shade.SetOpacity(0.3f * dim);
    shade.Render(r);
    title.SetFade(dim);

    r.SetDepthTest(DT_READWRITE);
    UniformData& u = r.GetUniformData();
    Vector3 light = heartPos + Vector3(0.0f, 0.0f, -500.0f);
    // Moves the light point, 500 in front of the heart along z, into view space before it is
    // handed to the shader.
    r.GetTransform(TT_VIEW).TransformPos(light);
    u.SetUniform("u_lightPos", light);
    u.SetUniform("u_lightAmbient", RGBtoVec3(0xFFAA7B28));
    u.SetUniform("u_lightDiffuse", RGBtoVec3(0xFFFFFFFF));
    u.SetUniform("u_lightRange", Vector2(500.0f, 600.0f));
    // True for the states up to STATE_SHAKE. In STATE_FADE the whole heart is gone and only its
    // pieces are drawn.
    if (state <= 9) {
        // An idle sway over the heart's own transform.
        const Nox::Transform own = heart.GetTransform();
        Nox::Transform t = own;
        t.RotateZ(0.04f * kPi * std::sin(0.35f * kPi * age));
        t.RotateY(0.04f * kPi * std::sin(0.3f * kPi * age) - kPi / 15.0f);
        heart.SetTransform(t);
        heart.Render(r);
        // Puts the unswayed pose back. The heart's transform is not set anew while the offer
        // waits, so the sway would otherwise pile up from frame to frame.
        heart.SetTransform(own);
    }
    if (heartSmash.active) heartSmash.Render(r);
    r.SetDepthTest(DT_OFF);

    count.SetPos(heartPos + Vector3(112.0f, 0.0f, 0.0f));
    count.Render(r);
    if (state == STATE_OFFER) sign.Render(r);
}
