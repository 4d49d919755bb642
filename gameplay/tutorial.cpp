/*
 * Drives two timed overlays, a modal panel and a lesson guide, in the same way: Simulate advances
 * a clock, derives the fades from it and changes state, and Render draws with those fades. Open
 * lays out the panel and takes the focus, a released OK button starts the fade-out in
 * ProcessMessage, and Simulate calls Close when that ends. The guide needs Initialize first, then
 * Start for a lesson. Stop, Leave or the lesson's own time limit end it.
 */
#include "gameplay/tutorial.h"

#include <cmath>

#include "foundation/color.h"
#include "foundation/cstring.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "graphics/text_format.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/gold_ui.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"

namespace {

const float kPanelFade = 0.15f;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

void SetSheet(Sprite& s, VertexBuffer* vb, const char* name, int shader, const Vector2& origin) {
    AnimationData anim;
    GetAnimResource(name, anim);
    s.SetVertexBuffer(vb);
    s.SetAnimation(anim);
    s.SetShader(shader);
    s.SetOrigin(origin);
}

struct ModeText {
    const char* sprite;
    const wchar_t* key;
};
// Indexed by the saved gameMode, so the rows must stay in the order of its values 0, 1 and 2.
const ModeText kModes[3] = {
    {"btn_arcadeplay", L"Tutorial_Arcade"},
    {"btn_speedplay", L"Tutorial_Timed"},
    {"btn_endlessplay", L"Tutorial_Endless"},
};

}  // namespace

// ------------------------------------------------------------------ TutorialMenu

TutorialMenu::TutorialMenu() : savedFocus(nullptr), state(STATE_CLOSED), clock(0.0f), fade(0.0f) {}

// With no parent the panel is laid out but neither attached nor given the focus. The old focus is
// read before the panel claims it, since Close hands it back.
void TutorialMenu::Open(UIElement* parent) {
    if (parent) {
        parent->AddChild(this, UI_DEFAULT);
        savedFocus = GetRoot()->GetInputFocus();
        GetRoot()->SetInputFocus(this);
    }
    int mode = SaveState::GetInstance()->GetUserData().gameMode;
    if (mode < 0 || mode > 2) mode = 0;
    VertexBuffer* vb = VB::pGameVB;

    AnimationData box;
    GetAnimResource("mission_box", box);
    panel.Initialize(vb, box, 20.0f, 20.0f, 9.0f);
    panel.SetPos(Vector3(gMinPos.x - 12.0f, -290.0f, 0.0f));
    panel.SetSize(Vector2(gMaxPos.x - gMinPos.x + 24.0f, 580.0f));

    SetSheet(modePicture, vb, kModes[mode].sprite, 1, Vector2(0.5f, 0.0f));
    modePicture.SetPos(Vector3(0.0f, -322.0f, 0.0f));
    SetSheet(picture, vb, "tutorial", 1, Vector2(0.5f, 1.0f));
    picture.SetPos(Vector3(0.0f, 182.0f, 0.0f));
    blackVeil.SetVertexBuffer(vb);
    blackVeil.SetColor(0xFF000000);
    blackVeil.SetShader(0);

    text.SetVertexBuffer(vb);
    text.SetFont(FindFont("brick_score_yellow"));
    text.SetShader(14);
    text.SetTextColor(0xFF443D00);
    text.SetFormat(TF_CENTER | TF_TOP);
    text.SetBounds(-256, 0, 512, 128);
    text.SetTrackingH(2.0f);
    text.SetText(GameStrings::GetInstance()->Get(kModes[mode].key).GetBuffer());
    text.SetScale(0.45f);
    const float pictureY = modePicture.GetPos().y;
    // The picture's position is its top edge, so adding its height and a gap of 6 puts the text
    // just below: a picture 100 high gives -322 + 100 + 6 = -216.
    text.SetPos(Vector3(0.0f, pictureY + modePicture.GetSize().y + 6.0f, 0.0f));

    AnimationData ok;
    GetAnimResource("btn_ok", ok);
    okButton.Initialize(vb, ok, Vector3(0.0f, 0.0f, 0.0f), BUTTON_PLAY);
    okButton.SetPos(Vector3(0.0f, 284.0f, 0.0f), Vector2(0.5f, 0.8f));
    RemoveChildren();
    AddChild(&okButton, UI_SIMULATE | UI_FRAME | UI_INPUT);  // drawn by the panel

    state = STATE_OPEN;
    clock = 0.0f;
    fade = 1.0f;
    ShowGoldUI(false);
    Simulate(0.0f);
    Frame();
}

void TutorialMenu::Close() {
    state = STATE_CLOSED;
    UIElement* root = GetRoot();
    // Focus goes back only if the panel still holds it, so a focus that has moved elsewhere is
    // left alone.
    if (root && root->GetInputFocus() == this) root->SetInputFocus(savedFocus);
    if (GetParent()) {
        GetParent()->RemoveChild(this);
        ShowGoldUI(true);
    }
}

bool TutorialMenu::ProcessMessage(const InputMessage&) {
    if (state < STATE_OPEN) return false;
    if (okButton.GetButtonReleased() != BUTTON_NONE) {
        okButton.ResetInput();
        state = STATE_LEAVING;
        clock = 0.0f;
    }
    return true;
}

void TutorialMenu::Simulate(float dt) {
    if (state < STATE_OPEN) return;
    clock += dt;
    if (state == STATE_OPEN && clock > 0.0f) {
        fade = std::fmin(clock / kPanelFade, 1.0f);
    } else if (state == STATE_LEAVING && clock > 0.0f) {
        fade = clock > kPanelFade ? 0.0f : 1.0f - clock / kPanelFade;
        if (clock >= kPanelFade) {
            Close();
            return;
        }
    }
    okButton.SetOpacity(fade);
}

void TutorialMenu::Render(Renderer& r) {
    if (state <= STATE_CLOSED) return;
    const Nox::Transform saved = r.GetTransform(TT_WORLD);
    Nox::Transform slide;
    // The panel drops in from above, slowing as it nears its place: a fade of 0.5 gives k = 0.5
    // and an offset of -480 * 0.25 = -120. The OK button is drawn under the same transform, so it
    // moves along.
    const float k = 1.0f - fade;
    slide.SetPos(Vector3(0.0f, -480.0f * k * k, 0.0f));
    r.SetTransform(TT_WORLD, slide);
    panel.SetOpacity(fade);
    panel.Render(r);
    modePicture.SetOpacity(fade);
    modePicture.Render(r);
    picture.SetOpacity(fade);
    picture.Render(r);
    okButton.Render(r);
    text.SetFade(fade);
    text.Render(r);
    r.SetTransform(TT_WORLD, saved);
}

// ------------------------------------------------------------------ Tutorial

Tutorial::Tutorial()
    : active(false), lesson(0), state(STATE_IDLE), clock(0.0f), handClock(0.0f), taps(0), hold(-1.0f),
      handOpacity(0.0f), characterLevel(0.0f), textFade(0.0f), veil(0.0f), handFrames{0, 1}, textShown(false) {}

void Tutorial::Initialize(VertexBuffer* vb) {
    SetSheet(backdrop, vb, "bg_tutorial", 1, Vector2(0.5f, 0.5f));
    backdrop.SetSize(Vector2(gMaxPos.x - gMinPos.x + 12.0f, gMaxPos.y - gMinPos.y + 12.0f));
    character.SetVertexBuffer(vb);
    character.SetShader(14);
    character.SetColor(0xFF000000);
    character.SetOrigin(Vector2(0.5f, 0.5f));
    SetSheet(rightHand, vb, "hand", 0, Vector2(0.4140625f, 0.4375f));
    // The left hand is the same sheet mirrored, so its origin is mirrored too: 1 - 0.4140625 =
    // 0.5859375.
    SetSheet(leftHand, vb, "hand", 0, Vector2(0.5859375f, 0.4375f));
    leftHand.SetFlipX(true);
    text.SetVertexBuffer(vb);
    text.SetFont(FindFont("duro_med"));
    text.SetShader(1);
    text.SetFormat(TF_MULTILINE | TF_TOP | TF_CENTER);
    text.SetBounds(-260, 0, 520, 64);
    text.SetText(L"");
    taps = 0;
    state = STATE_IDLE;
    clock = 0.0f;
    active = false;
}

void Tutorial::Start(int l, float delay) {
    rightHand.SetShader(0);
    leftHand.SetShader(0);
    // The anchor is both the sprite's origin and a fraction of the screen area, so (1, 1) sets the
    // bottom right corner of the sprite in that of the screen. A lesson outside 0 to 4 keeps the
    // former character but still looks up its text by number.
    if (l >= 0 && l <= 4) {
        static const Vector2 anchors[5] = {Vector2(1.0f, 1.0f), Vector2(0.5f, 1.0f), Vector2(0.0f, 1.0f),
                                           Vector2(1.0f, 1.0f), Vector2(0.5f, 0.75f)};
        const char* name = l == 1 ? "panda_no_ads" : (l == 4 ? "panda_meditate" : "panda_haiku");
        AnimationData anim;
        GetAnimResource(name, anim);
        character.SetAnimation(anim);
        const Vector2 a = anchors[l];
        character.SetOrigin(a);
        character.SetPos(Vector3(gMinPos.x + (gMaxPos.x - gMinPos.x) * a.x,
                                 gMinPos.y + (gMaxPos.y - gMinPos.y) * a.y, 0.0f));
    }
    CString<wchar_t> key;
    key.Format(L"Tutorial%d", l);
    text.SetText(GameStrings::GetInstance()->Get(key.GetBuffer()).GetBuffer());
    text.SetPos(Vector3(0.0f, -240.0f, 0.0f));

    lesson = l;
    state = STATE_SHOWING;
    // A negative clock is the delay: Simulate starts no fade until it passes 0, so 0.5 holds the
    // lesson back half a second.
    clock = -delay;
    handFrames[0] = 0;
    handFrames[1] = 1;
    handClock = 0.0f;
    // Lesson 4 starts to leave by itself 2 s after the delay; -1 turns the limit off for the
    // others.
    hold = l == 4 ? 2.0f : -1.0f;
    handOpacity = characterLevel = textFade = 0.0f;
    taps = 0;
    textShown = false;
    active = true;
}

void Tutorial::AddTap(const Vector<float, 3>& p) {
    handClock = 0.0f;
    taps += 1;
    if (p.x > 0.0f) {
        rightHand.SetShader(1);
        rightHand.SetPos(p);
    } else if (p.x < 0.0f) {
        leftHand.SetShader(1);
        leftHand.SetPos(p);
    }
}

void Tutorial::SetTapPos(const Vector<float, 3>& p) {
    if (p.x > 0.0f) rightHand.SetPos(p);
    else if (p.x < 0.0f) leftHand.SetPos(p);
}

// Takes back one tap. With two taps the first call drops the count to 1 and the lesson goes on,
// and the second leaves; lesson 2 leaves at the first call. The state check keeps a running
// fade-out from starting over.
void Tutorial::Stop() {
    if (state != STATE_SHOWING) return;
    const int before = taps;
    taps -= 1;
    if (before < 2 || lesson == 2) Leave();
}

// Zero taps make Render skip the hands at once, while the backdrop and text still fade.
void Tutorial::Leave() {
    taps = 0;
    state = STATE_LEAVING;
    clock = 0.0f;
}

void Tutorial::Simulate(float dt) {
    if (!active) return;
    clock += dt;
    if (taps >= 1) handClock += dt;
    if (state == STATE_SHOWING && clock > 0.0f) {
        veil = Clamp01(clock / 0.4f);
        handOpacity = Clamp01(clock / 0.2f);
        characterLevel = veil;
        // ShowText may come well after the start, so this fade grows from its current value
        // instead of following the clock.
        if (textShown) textFade = Clamp01(textFade + dt / 0.2f);
        if (hold > 0.0f && clock >= hold) {
            state = STATE_LEAVING;
            clock = 0.0f;
        }
    } else if (state == STATE_LEAVING && clock > 0.0f) {
        veil = clock > 0.4f ? 0.0f : 1.0f - clock / 0.4f;
        handOpacity = characterLevel = 1.0f - std::fmin(clock / 0.2f, 1.0f);
        textFade = Clamp01(textFade - dt / 0.2f);
        if (clock >= 0.4f) {
            state = STATE_IDLE;
            clock = 0.0f;
            active = false;
        }
    }
}

void Tutorial::Render(Renderer& r) {
    if (!active) return;
    backdrop.SetOpacity(0.5f * veil);
    backdrop.Render(r);
    if (lesson == 4) {
        const float k = 1.0f - characterLevel;
        character.SetColor(ModulateColor(0xFF000000, 0xFFFFFFFF, k * k));
        character.SetOpacity(1.0f - k * k * k * k);
        character.Render(r);
    }
    if (taps > 0) {
        // The two frames swap every half second: a clock of 0.7 gives floor(1.4) = 1. During a
        // delay the clock is negative, and floor with the mask still yields 0 or 1: -0.3 gives -1,
        // masked to 1.
        const int frame = handFrames[int(std::floor(2.0f * clock)) & 1];
        Sprite* hands[2] = {&leftHand, &rightHand};
        for (Sprite* h : hands) {
            h->SetFrame(frame);
            h->SetOpacity(handOpacity);
            h->Render(r);
        }
    }
    text.SetFade(textFade);
    text.Render(r);
}
