/*
 * Runs the victory panel as a state machine on one clock. Open builds it and starts the fade-in;
 * Simulate then opens the prize if one is due, takes the share pictures and waits; the OK button
 * starts the fade-out in ProcessMessage, and Simulate detaches the panel when that ends. alpha
 * follows both fades and scales what Render draws, the streaks included. EmitStreaks feeds a fixed
 * pool of particles at a steady rate, and CaptureShare fills the images used for sharing.
 */
#include "gameplay/victory.h"

#include <cmath>

#include "effects/effect_list.h"
#include "effects/particle.h"
#include "foundation/rng.h"
#include "gameplay/grid.h"
#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "graphics/surface.h"
#include "shell/analytics.h"
#include "shell/capture.h"
#include "shell/game_clock.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/gold_ui.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/sound.h"
#include "shell/view_state.h"

namespace {

const float kPi = 3.14159265f;
const uint32_t SOUND_VICTORY = 0xA1ED3A41u;
// Tied to the pool size: long streaks live about 1.6 s and short ones about 0.7 s, half of each,
// so 64 a second keeps some 74 alive, just under the 80 of kStreaks. A higher rate or longer lives
// would start dropping streaks.
const float kStreaksPerSecond = 64.0f;

}  // namespace

// Defined here so that users of the header need no particle headers. Victory deletes it, so two
// copies of a Victory would free the same pool.
struct Victory::Parts {
    EffectList<Particle> streaks;
};

Victory::Victory() : parts(new Parts), state(STATE_NEW), time(0.0f), streakCarry(0.0f), alpha(0.0f), captures(0) {}

Victory::~Victory() { delete parts; }

void Victory::Initialize(VertexBuffer* vb) {
    AnimationData anim;
    GetAnimResource("dt_streak", anim);
    EffectList<Particle>& streaks = parts->streaks;
    streaks.RemoveAll();
    streaks.Push(kStreaks);
    for (int i = 0; i < streaks.Count(); ++i) {
        streaks[i].Initialize(vb);
        streaks[i].SetAnimation(anim);
        streaks[i].SetShader(SHADER_TEXTURE_ADD);
    }

    GetAnimResource("sun", anim);
    sun.SetVertexBuffer(vb);
    sun.SetAnimation(anim);
    sun.SetShader(SHADER_TEXTURE);
    sun.SetOrigin(Vector2(0.5f, 0.5f));
    sun.SetOpacity(0.0f);
    // Brings the sun to a height of 1024 whatever its image size: 512 gives a scale of 2. A height
    // of 0 falls back to 1 to avoid the division.
    float s = anim.height > 0 ? 1024.0f / float(anim.height) : 1.0f;
    sun.SetScale(Vector2(s, s));
    sun.SetPos(Vector3(0.5f * (gMinPos.x + gMaxPos.x), 0.5f * (gMinPos.y + gMaxPos.y), 0.0f));

    GetAnimResource("panda_dialog_box", anim);
    dialog.SetVertexBuffer(vb);
    dialog.SetAnimation(anim);
    dialog.SetShader(SHADER_TEXTURE);
    dialog.SetOrigin(Vector2(0.5f, 0.5f));
    dialog.SetSize(Vector2(1.2f * float(anim.width), 1.2f * float(anim.height)));

    titleText.SetVertexBuffer(vb);
    titleText.SetFont(FindFont("duro_large"));
    titleText.SetFormat(148);
    titleText.SetBounds(-260, -128, 520, 128);
    titleText.SetText(L"");
    messageText.SetVertexBuffer(vb);
    messageText.SetFont(FindFont("duro_large"));
    messageText.SetFormat(148);
    messageText.SetTrackingV(-14.0f);
    messageText.SetBounds(-320, -128, 640, 128);
    messageText.SetText(L"");

    GetAnimResource("btn_share", anim);
    shareButton.Initialize(vb, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    GetAnimResource("btn_okaywide", anim);
    okButton.Initialize(vb, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    state = STATE_CLOSED;
    time = 0.0f;
}

void Victory::Open(UIElement* parent) {
    RemoveChildren();
    Initialize(VB::pGameVB);
    if (parent) {
        parent->AddChild(this);
        SetInputFocus(this);
    }
    sun.SetOpacity(0.0f);
    dialog.SetPos(Vector3(0.0f, 48.0f, 0.0f));
    float h = dialog.GetSize().y;
    titleText.SetPos(dialog.GetPos() + Vector3(0.0f, -180.0f - 0.5f * h, 0.0f));
    titleText.SetText(GameStrings::GetInstance()->Get(L"Victory").c_str());
    titleText.SetFade(0.0f);
    messageText.SetPos(dialog.GetPos() + Vector3(0.0f, -24.0f - 0.5f * h, 0.0f));
    messageText.SetText(GameStrings::GetInstance()->Get(L"VictoryMsg").c_str());
    messageText.SetFade(0.0f);
    shareButton.SetPos(Vector3(-16.0f, gMaxPos.y - 48.0f, 0.0f), Vector2(1.0f, 1.0f));
    okButton.SetPos(Vector3(16.0f, gMaxPos.y - 48.0f, 0.0f), Vector2(0.0f, 1.0f));
    AddChild(&shareButton);
    AddChild(&okButton);
    Sound::QueueEvent(SOUND_VICTORY, 0, 0.0f);
    state = STATE_FADE_IN;
    time = 0.0f;
    streakCarry = 0.0f;
    alpha = 0.0f;
}

int Victory::FindPrizeSkin() {
    const GameData* data = GameData::GetInstance();
    for (int i = 0; i < data->GetSkinCount(); ++i)
        if (data->GetSkin(i).material == kPrizeMaterial && !SaveState::GetInstance()->IsLocked(i)) return i;
    return -1;
}

void Victory::Simulate(float dt) {
    if (state < STATE_FADE_IN) return;
    time += dt;
    if (state == STATE_FADE_IN && time > 0.0f) {
        alpha = time / 0.3f < 1.0f ? time / 0.3f : 1.0f;
        if (time >= 0.3f) {
            state = STATE_PRIZE;
            // Starting below 0 adds a pause of 0.3 s before this state can end. An opened prize
            // extends the wait for as long as it stays a child, which also keeps it out of the
            // share pictures.
            time = -0.3f;
            // Owners of the Arcade brick get gold on every victory.
            if (FindPrizeSkin() >= 0) {
                prize.Initialize();
                prize.SetMode(GoldPrize::MODE_REWARD);
                prize.SetAmount(kPrizeGold);
                prize.Open(this);
            }
        }
    } else if (state == STATE_PRIZE && time > 0.0f && !HasElement(&prize)) {
        CaptureShare();
        state = STATE_SHOWN;
        time = 0.0f;
    } else if (state == STATE_FADE_OUT && time > 0.0f) {
        alpha = 1.0f - (time / 0.3f < 1.0f ? time / 0.3f : 1.0f);
        if (time >= 0.3f) {
            state = STATE_CLOSED;
            time = 0.0f;
            if (GetParent() && GetInputFocus() == this) SetInputFocus(nullptr);
            if (GetParent()) GetParent()->RemoveChild(this);
            return;
        }
    }
    parts->streaks.Simulate(dt);
    EmitStreaks(dt);
    // Switches every half second: a time of 3.7 gives int(7.4) = 7 and frame 1. The down frame is
    // set as well, so a held button keeps blinking.
    int blink = int(2.0f * GetGlobalTime()) % 2;
    shareButton.SetFrame(blink);
    shareButton.SetDownFrame(blink);
}

void Victory::EmitStreaks(float dt) {
    EffectList<Particle>& streaks = parts->streaks;
    // The carry keeps the rate independent of the step length. A step of 1/60 s gives 64/60 =
    // 1.07, so one streak starts and 0.001 s is carried until it adds up to an extra one. When n
    // is 0 the loop is skipped, so the division by n below is not reached.
    int n = int((streakCarry + dt) * kStreaksPerSecond);
    streakCarry = streakCarry + dt - float(n) / kStreaksPerSecond;
    for (int i = 0; i < n; ++i) {
        Particle* p = streaks.FirstInactive();
        if (!p) break;  // the rest of this step's streaks are dropped
        bool isLong = (g_rngFast.GenerateU32() & 1u) != 0;
        float a = g_rngFast.GenerateF32();
        float f = g_rngFast.GenerateF32();
        float life = isLong ? 1.4f + 0.4f * f : 0.6f + 0.2f * f;
        p->Start(life, float(i) * dt / float(n));
        // Pool particles are reused, so the keys of the previous life must go before new ones are
        // added.
        p->ClearControls();
        p->GetSprite().SetOrigin(Vector2(0.0f, 0.5f));  // grows from its inner end
        p->AddFade(0.0f, 0.0f);
        p->AddFade(0.25f, 1.0f);
        p->AddFade(0.75f, 1.0f);
        p->AddFade(1.0f, 0.0f);
        p->AddScale(0.0f, Vector3(0.25f, 0.25f, 1.0f));
        float g = g_rngFast.GenerateF32();
        p->AddScale(1.0f, isLong ? Vector3(3.0f + 2.0f * g, 1.0f, 1.0f) : Vector3(0.5f + 0.5f * g, 0.5f, 0.0f));
        p->AddAngle(0.0f, Vector3(0.0f, 0.0f, 2.0f * kPi * a));
        p->pos = dialog.GetPos();
        float r = g_rngFast.GenerateF32();
        // Dividing by the life fixes the distance covered: up to 200 for long streaks, 500 to 900
        // for short ones. A long one with r = 0.5 and a life of 1.6 moves at 62.5 and gets 100
        // far.
        float v = (isLong ? 200.0f * r : 500.0f + 400.0f * r) / life;
        // The angle matches the sprite's rotation, so a streak points along its path. Screen y
        // grows downward, hence the minus: a = 0.25 is a quarter turn and flies straight up.
        p->vel = Vector3(v * std::cos(2.0f * kPi * a), -v * std::sin(2.0f * kPi * a), 0.0f);
    }
    for (int i = 0; i < streaks.Count(); ++i)
        if (streaks[i].active) streaks[i].fade *= alpha;
}

void Victory::Frame() { parts->streaks.Frame(); }

void Victory::Render(Renderer& r) {
    if (state < STATE_FADE_IN) return;
    sun.SetOpacity(alpha);
    sun.Render(r);
    // Drawn before the dialog, so the streaks appear to come out from behind it.
    parts->streaks.Render(r);
    dialog.SetOpacity(alpha);
    dialog.Render(r);
    messageText.SetFade(alpha);
    messageText.Render(r);
}

bool Victory::ProcessMessage(const InputMessage&) {
    if (state < STATE_FADE_IN) return false;
    if (okButton.GetButtonReleased()) {
        okButton.ResetInput();
        SaveState* save = SaveState::GetInstance();
        int victories = save->GetStatData().deaths[0];
        const RoundData round = save->GetRoundData();
        Analytics::Event e = CreateEvent("Victory", 0);
        e.AddParam("Victories", victories);
        e.AddParam("Continues", round.continues);
        e.AddParam("GoldCollected", round.gold);
        e.AddParam("BrickCount", round.brickCount);
        Analytics::LogEvent(e);
        state = STATE_FADE_OUT;
        time = 0.0f;
        return true;
    }
    if (shareButton.GetButtonReleased()) {
        shareButton.ResetInput();
        Share(GameStrings::GetInstance()->Get(L"ShareMsg_Victory"), CString<char>(""), g_shareImage,
              "share_victory.png");
        Analytics::Event e = CreateEvent("Share_Victory", 8);
        e.AddParam("Victories", SaveState::GetInstance()->GetStatData().deaths[0]);
        Analytics::LogEvent(e);
        return true;
    }
    return false;
}

// The whole screen as the share picture, then its centre seen from four
// times as far as the small one.
void Victory::CaptureShare() {
    ++captures;
    ShowGoldUI(false);
    shareButton.SetOpacity(0.0f);
    okButton.SetOpacity(0.0f);
    Vector3 kept = messageText.GetPos();
    Vector3 d = dialog.GetPos();
    // For the pictures the message moves below the dialog: at y = 48 with a height of 200 and text
    // 40 high, it lands at 48 + 100 + 24 + 20 = 192.
    messageText.SetPos(Vector3(
        d.x, d.y + 0.5f * dialog.GetSize().y + 24.0f + 0.5f * float(messageText.GetTextHeight()), d.z));

    AnimationData anim;
    GetAnimResource("logo_share", anim);
    Sprite logo;
    logo.SetVertexBuffer(VB::pMenuVB);
    logo.SetAnimation(anim);
    logo.SetShader(SHADER_TEXTURE);
    logo.SetOrigin(Vector2(0.5f, 0.0f));
    logo.SetPos(Vector3(0.0f, gMinPos.y + 64.0f, 0.0f));

    Graphics* device = Graphics::Ref();
    if (device) {
        int width = GetDisplayWidth(), height = GetDisplayHeight();
        Renderer capture(Renderer::kCaptureIndices);
        capture.SetTransform(TT_VIEW, g_viewT);
        capture.SetTransform(TT_PROJECTION, g_projT);
        capture.SetDepthTest(DT_OFF);
        RenderAll(capture);
        logo.Render(capture);
        // The gathered drawing has to be submitted before the screen is read back, and cleared so
        // that the second picture does not repeat it.
        capture.Render();
        capture.Clear();
        CaptureScreen(0, 0, width, height, g_shareImage);

        capture.SetTransform(TT_PROJECTION, ShareIconProjection(width, height));
        device->ClearDepth(1.0f);
        Render(capture);
        logo.Render(capture);
        capture.Render();
        capture.Clear();
        // The wider projection shrinks the view into the middle quarter of each axis, so that part
        // is cut out: a width of 800 gives x = 300 and 200 across.
        CaptureScreen(int(0.375f * width), int(0.375f * height), int(0.25f * width), int(0.25f * height),
                      g_shareIcon);
    }
    // Runs even without a device, so the message, buttons and gold display come back whether or
    // not pictures were taken.
    messageText.SetPos(kept);
    shareButton.SetOpacity(1.0f);
    okButton.SetOpacity(1.0f);
    ShowGoldUI(true);
}

int Victory::GetActiveStreakCount() const { return parts->streaks.CountActive(); }
