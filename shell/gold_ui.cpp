/*
 * Keeps the gold counter on screen, easing the displayed number towards the saved gold. Open runs
 * Initialize, which places the icon and label and works out the landing point, then starts the
 * number at the saved amount, so a fresh counter does not climb from zero. Simulate moves that
 * number as a float, and Render turns it into text only when its whole part changes. The
 * visibility flag, landing point and NSF string are globals, shared by all counters.
 */
#include "shell/gold_ui.h"

#include "foundation/format.h"
#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/game_globals.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"

Vector3 gGoldPos;
bool g_bShowGold = true;
CString<wchar_t> g_strGoldNSF;

void ShowGoldUI(bool show) { g_bShowGold = show; }
void SetGoldNSF(const wchar_t* t) { g_strGoldNSF = t ? t : L""; }
const wchar_t* GetGoldNSF() { return g_strGoldNSF.c_str(); }

namespace {
const int kArcade = 0;
const int kGoldChars = 16;  // any int with its thousands separators

// A float holds whole numbers exactly up to 16777216; larger amounts may be rounded.
float SavedGold() { return float(SaveState::GetInstance()->GetUserData().gold); }
}  // namespace

GoldUI::GoldUI() : state(0), time(0.0f), shown(0.0f), shownWhole(-1) {}

void GoldUI::Initialize() {
    AnimationData anim;
    GetAnimResource("gold_bar", anim);
    icon.SetVertexBuffer(VB::pUIVB);
    icon.SetAnimation(anim);
    icon.SetShader(SHADER_TEXTURE);
    icon.SetOrigin(Vector2(0.5f, 0.5f));
    icon.SetSize(Vector2(48.0f, 48.0f));
    label.SetVertexBuffer(VB::pUIVB);
    label.SetFont(FindFont("brick_score_yellow"));
    label.SetFormat(10);
    label.SetBounds(-512, 0, 512, 128);
    label.SetScale(0.6f);
    pos = Vector3(gMaxPos.x - 54.0f, gMinPos.y + 14.0f, 0.0f);
    // Sample digits, set only to measure the text height; the label is emptied again below.
    label.SetText(L"100");
    float textHeight = float(label.GetTextHeight());
    // The icon is 48 wide, so this is 24 right of pos. The factor 0.6 repeats the label's scale
    // and must change with it.
    gGoldPos = Vector3(pos.x + icon.GetSize().x * 0.5f, pos.y + 0.6f * textHeight * 0.5f, 0.0f);
    label.SetText(L"");
    // Room for any amount of gold: a growing count allocates nothing.
    label.Reserve(kGoldChars, 1);
    ReserveLength(text, kGoldChars);
    // No amount shown equals -1, so the first Render fills the empty label, even for 0.
    shownWhole = -1;
    state = 1;
    time = 0.0f;
}

void GoldUI::Open(UIElement* parent) {
    Initialize();
    if (GetParent()) GetParent()->RemoveChild(this);
    if (parent) parent->AddChild(this, UI_DEFAULT | UI_ONTOP);
    state = 2;
    time = 0.0f;
    shown = SavedGold();
}

void GoldUI::Simulate(float dt) {
    time += dt;
    float target = SavedGold();
    // Closes five times the gap per second: from 100 towards 200 the speed is 500, and a step of
    // 0.02 s gives 110.
    float speed = (target - shown) * 5.0f;
    // At least 10 a second; an exact match counts as upwards and snaps below.
    if (speed < 10.0f && speed > -10.0f) speed = (target - shown) < 0.0f ? -10.0f : 10.0f;
    shown += speed * dt;
    // A changed sign means the step went past the target. From 99.9 towards 100 at speed 10, a
    // step of 0.1 s gives 100.9, which is set back to 100.
    if ((target - shown) * speed < 0.0f) shown = target;
}

void GoldUI::Render(Renderer& r) {
    if (!g_bShowGold) return;
    int whole = int(shown);
    if (whole == 0 && SaveState::GetInstance()->GetStatData().rounds[kArcade] == 0) return;
    if (whole != shownWhole) {
        FormatNumberW(whole, text, L",");
        label.SetText(text.c_str());
        shownWhole = whole;
    }
    // The counter is drawn with a fixed view, so camera movement does not shift it; the saved view
    // must be restored for whatever is drawn next.
    Nox::Transform saved = r.GetTransform(TT_VIEW);
    Nox::Transform view;
    view.SetPos(Vector3(0.0f, 0.0f, gViewDepth));
    r.SetTransform(TT_VIEW, view);
    icon.SetPos(gGoldPos);
    icon.Render(r);
    label.SetPos(pos);
    label.Render(r);
    r.SetTransform(TT_VIEW, saved);
}
