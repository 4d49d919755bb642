/*
 * Decides at each menu opening whether a promotion or the rate prompt appears, and runs the
 * prompt's dialog. OnMenuOpened makes the decisions and updates the record; the caller then opens
 * RatePopup. The dialog fades in, latches one answer and fades out, while its owner polls the
 * answer and passes it to Rate, which sets the next due time. IsRateDue reads that time at a later
 * opening, which closes the loop.
 */
#include "menus/menu_ads.h"

#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "graphics/text_format.h"
#include "shell/ads.h"
#include "shell/analytics.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/nox_app.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"

namespace {

const char kCrossPromo[] = "bootup-crosspromo";

bool OpenStringURL(const wchar_t* key) {
    return NoxApp::OpenURL(GameStrings::GetInstance()->GetA(key));
}

}  // namespace

namespace MenuAds {

// Both rows of counters are added: rounds of 3, 0, 1 and reserved20 of 0, 2, 0 give 6.
int TotalRounds(const StatData& stats) {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += stats.rounds[i] + stats.reserved20[i];
    return n;
}

// Example: due at 1500, play time 1600, two refusals and five rounds open the prompt if neither
// focus nor ad is in the way. A third refusal blocks it, and so does kRated, being 10.
bool IsRateDue(const UserData& user, double playTime, int totalRounds, bool focusHeld, bool adShown) {
    return static_cast<double>(user.nextRateTime) < playTime && user.rateRefusals <= kMaxRefusals && !focusHeld &&
           !adShown && totalRounds >= kMinRounds;
}

Opening OnMenuOpened(bool focusHeld) {
    Opening result = {false, false};
    // Fetched here when not ready yet, so a rewarded ad has time to load before it is wanted.
    if (!qelAds::IsAdReady("reward-game")) qelAds::FetchAd(qelAds::AD_REWARDED, "reward-game");
    if (!qelAds::IsAdReady("reward-continue")) qelAds::FetchAd(qelAds::AD_REWARDED, "reward-continue");

    SaveState* save = SaveState::GetInstance();
    double t = save->GetTime(TIMER_PLAY);
    UserData user = save->GetUserData();
    // State 0 means no opening yet, 1 opened without the promotion, 2 promotion shown. When the ad
    // is not ready the state stays at 1 at most, so later openings try again.
    if (user.sessionMenuState <= 1 && !focusHeld && qelAds::IsAdReady(kCrossPromo)) {
        qelAds::ShowAd(kCrossPromo);
        user.sessionMenuState = 2;
        // Round time, not wall time: shown at 300, it sets 420.
        user.nextAdTime = static_cast<uint32_t>(t + 120.0);
        // Stored before the events are made, because their common parameters read the stored
        // record.
        save->SetUserData(user);
        Analytics::LogEvent(CreateEvent("ShowCrossPromo", 0x1099));
        Analytics::Event shown = CreateEvent("ShowAd", 0x8081);
        shown.AddParam("AdType", "Interstitial");
        Analytics::LogEvent(shown);
        shown.name = "ShowMenuAd";
        Analytics::LogEvent(shown);
        result.adShown = true;
    }
    StatData stats = save->GetStatData();
    // Comes after the promotion, whose result suppresses the prompt at the same opening.
    result.ratePrompt = IsRateDue(user, t, TotalRounds(stats), focusHeld, result.adShown);
    if (user.sessionMenuState == 0) user.sessionMenuState = 1;
    save->SetUserData(user);
    SaveGameData();
    return result;
}

void Rate(bool fromPopup, bool yes) {
    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    const char* name = !yes ? "Button_RateCancel_Popup" : (fromPopup ? "Button_Rate_Popup" : "Button_Rate_Main");
    Analytics::Event e = CreateEvent(name, 0x81);
    // Logs the refusals before this answer; the count changes below.
    e.AddParam("RatePopupCount", static_cast<int>(user.rateRefusals));
    Analytics::LogEvent(e);
    if (yes) {
        if (!OpenStringURL(L"AppRating_Google_Market")) OpenStringURL(L"AppRating_Google_Web");
        user.rateRefusals = kRated;
        user.nextRateTime = 0;
    } else {
        // The wait grows with each refusal. A first no at 1000 gives 1000 + 900 + 300 = 2200, a
        // second waits 2100 from its own time. The third also sets a time, but its count already
        // exceeds kMaxRefusals.
        int n = user.rateRefusals + 1;
        user.rateRefusals = static_cast<int16_t>(n);
        double t = save->GetTime(TIMER_PLAY);
        user.nextRateTime = static_cast<uint32_t>(t + 900.0 * n + 300.0);
    }
    save->SetUserData(user);
    SaveGameData();
}

}  // namespace MenuAds

// ---------------------------------------------------------------- RatePopup

RatePopup::RatePopup()
    : lastFocus(nullptr), state(RATE_CLOSED), clock(0.0f), clock2(0.0f), fade(0.0f), pressed(MenuAds::ANSWER_NONE) {}

void RatePopup::Open(UIElement* parent) {
    RemoveChildren();
    if (parent) parent->AddChild(this, UI_DEFAULT);
    UIElement* focus = GetInputFocus();
    // If the popup already holds the focus, the earlier holder is kept; otherwise Close would hand
    // the focus back to the popup itself.
    if (focus != this) lastFocus = focus;
    SetInputFocus(this);

    VertexBuffer* vb = VB::pMenuVB;
    dim.SetVertexBuffer(vb);
    dim.SetShader(10);
    dim.SetOrigin(Vector2(0.5f, 0.5f));
    dim.SetColor(0xFF000000u);
    dim.SetSize(Vector2(gMaxPos.x - gMinPos.x, gMaxPos.y - gMinPos.y));
    dim.SetPos(Vector3(0.5f * (gMinPos.x + gMaxPos.x), 0.5f * (gMinPos.y + gMaxPos.y), 0.0f));

    AnimationData sheet;
    GetAnimResource("dialog_box", sheet);
    panel.Initialize(vb, sheet, 100.0f, 100.0f, 6.0f);
    panel.SetSize(Vector2(480.0f, 768.0f));
    // The panel is placed by its top left corner, so half of 480 x 768 centres it on the origin.
    panel.SetPos(Vector3(-240.0f, -384.0f, 0.0f));

    GetAnimResource("panda_dialog_box", sheet);
    mascot.SetVertexBuffer(vb);
    mascot.SetAnimation(sheet);
    mascot.SetShader(1);
    mascot.SetOrigin(Vector2(0.5f, 0.5f));
    Vector2 mascotSize(0.75f * sheet.width, 0.75f * sheet.height);
    mascot.SetSize(mascotSize);
    Vector3 mascotPos(0.0f, -76.0f, 0.0f);
    mascot.SetPos(mascotPos);
    rays.Initialize(vb);
    rays.SetPos(mascotPos);
    rays.SetScale(0.45f);

    GameStrings* strings = GameStrings::GetInstance();
    title.SetVertexBuffer(vb);
    title.SetFont(FindFont("duro_med"));
    title.SetFormat(TF_TOP | TF_CENTER);
    title.SetBounds(-256, 24, 512, 64);
    title.SetPos(Vector3(0.0f, -384.0f, 0.0f));
    title.SetText(strings->Get(L"RateTitle").c_str());
    desc.SetVertexBuffer(vb);
    desc.SetFont(FindFont("duro_small"));
    desc.SetFormat(TF_TOP | TF_CENTER | TF_MULTILINE);
    desc.SetBounds(-224, 16, 448, 64);
    // The text hangs from the mascot's lower edge, 24 units up into it: for a mascot 200 high that
    // is -76 + 100 - 24 = 0.
    desc.SetPos(mascotPos + Vector3(0.0f, 0.5f * mascotSize.y - 24.0f, 0.0f));
    desc.SetText(strings->Get(L"RateDesc").c_str());

    GetAnimResource("btn_rate", sheet);
    rateButton.Initialize(vb, sheet, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    // Anchored by its bottom edge at 280, while the other button hangs by its top edge from 294.
    // The gap of 14 holds whatever the sheets' heights.
    rateButton.SetPos(Vector3(0.0f, 280.0f, 0.0f), Vector2(0.5f, 1.0f));
    AddChild(&rateButton, UI_DEFAULT);
    GetAnimResource("btn_nothanks", sheet);
    noButton.Initialize(vb, sheet, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    noButton.SetPos(Vector3(0.0f, 294.0f, 0.0f), Vector2(0.5f, 0.0f));
    AddChild(&noButton, UI_DEFAULT);

    pressed = MenuAds::ANSWER_NONE;
    state = RATE_FADE_IN;
    clock = clock2 = 0.0f;
    fade = 0.0f;
}

// The focus goes back only while the popup still holds it, so an element that took it since keeps
// it.
void RatePopup::Close() {
    if (GetInputFocus() == this) SetInputFocus(lastFocus);
    if (GetParent()) GetParent()->RemoveChild(this);
    state = RATE_CLOSED;
    clock = clock2 = 0.0f;
}

// The clock restarts with each state, so the fade is clock over kFadeTime: 0.05 of 0.2 gives 0.25.
// When the fade-out ends, Close takes the popup out of the tree and the update stops there.
void RatePopup::Simulate(float dt) {
    clock += dt;
    clock2 += dt;
    if (state == RATE_FADE_IN && clock > 0.0f) {
        fade = clock / kFadeTime < 1.0f ? clock / kFadeTime : 1.0f;
        if (clock >= kFadeTime) {
            state = RATE_SHOWN;
            clock = 0.0f;
        }
    } else if (state == RATE_FADE_OUT) {
        fade = 1.0f - clock / kFadeTime;
        if (fade < 0.0f) fade = 0.0f;
        if (clock >= kFadeTime) {
            Close();
            return;
        }
    }
    // The buttons are children and draw themselves, so they get the fade here; Render applies it
    // to the other parts.
    rateButton.SetOpacity(fade);
    rateButton.GetLabel().SetFade(fade);
    noButton.SetOpacity(fade);
    noButton.GetLabel().SetFade(fade);
    rays.Simulate(dt);
}

void RatePopup::Frame() { rays.Frame(); }

// Latches the first answer and starts the fade-out. A press already counts during the fade-in. The
// answer stays in pressed until the owner calls ResetInput, even after the popup has closed.
bool RatePopup::ProcessMessage(const InputMessage&) {
    if (state == RATE_CLOSED) return false;
    if (state == RATE_FADE_OUT) {
        // Answered: a second press while fading would answer again.
        rateButton.ResetInput();
        noButton.ResetInput();
        return true;
    }
    if (rateButton.GetButtonReleased()) {
        rateButton.ResetInput();
        pressed = MenuAds::ANSWER_RATE;
    } else if (noButton.GetButtonReleased()) {
        noButton.ResetInput();
        pressed = MenuAds::ANSWER_NO;
    } else {
        return false;
    }
    state = RATE_FADE_OUT;
    clock = 0.0f;
    return true;
}

// Draws back to front, the dimming layer first. That layer stops at 0.75, so the menu stays
// faintly visible, and the rays lag behind with the squared fade: 0.25 when the rest is at 0.5.
void RatePopup::Render(Renderer& r) {
    if (state == RATE_CLOSED) return;
    dim.SetOpacity(0.75f * fade);
    dim.Render(r);
    panel.SetOpacity(fade);
    panel.Render(r);
    rays.SetOpacity(fade * fade);
    rays.Render(r);
    mascot.SetOpacity(fade);
    mascot.Render(r);
    title.SetFade(fade);
    title.Render(r);
    desc.SetFade(fade);
    desc.Render(r);
}
