/*
 * Runs the screen that follows a round, from a delayed start through the counted-up score to the
 * OK button. Start lays everything out and sets a negative time; Simulate changes state as time
 * passes zero and calls StartGameOver, which picks the texts and marks offers pending. Frame then
 * turns pending offers into child buttons while the box holds the input focus, and ProcessMessage
 * reads their presses. Initialize must have run first, because it fills the offer arrays the other
 * methods index.
 */
#include "gameplay/game_over.h"

#include <cmath>
#include <cstdint>

#include "foundation/format.h"
#include "foundation/nox_platform.h"
#include "foundation/rng.h"
#include "effects/explosion.h"
#include "gameplay/brick_prize.h"
#include "gameplay/grid.h"
#include "gameplay/pause_menu.h"
#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/ads.h"
#include "shell/analytics.h"
#include "shell/capture.h"
#include "shell/game_clock.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"

// Kept out of the header so that Fireworks and ShareImage need no full definition there; the box
// owns the one instance through its parts pointer.
struct GameOverBox::Parts {
    Fireworks fireworks;
    ShareImage sharePreview;
};

namespace {

const wchar_t* Text(const wchar_t* key) { return GameStrings::GetInstance()->Get(key).c_str(); }

Vector3 BoardCentre() { return Vector3(0.5f * (gMinPos.x + gMaxPos.x), 0.5f * (gMinPos.y + gMaxPos.y), 0.0f); }

// An element without a parent does not count as focused here, which is why Close asks before it
// leaves its parent.
bool HoldsFocus(UIElement* e) { return e->GetParent() && e->GetInputFocus() == e; }

}  // namespace

// ------------------------------------------------------------------ Panda

Panda::Panda() : state(STATE_NEW), time(0.0f), damage(0), showMessage(false) {}

// Types 3 and 4 share a sheet, as do 0 and 5. Negative types get null as well, and Start relies on
// that null to refuse a type.
const char* Panda::PortraitSheet(int deathType) {
    static const char* const sheets[] = {"panda_haiku", "panda_fail_1", "panda_fail_3",
                                         "panda_fail_2", "panda_fail_2", "panda_haiku"};
    if (deathType < 0 || deathType > 5) return nullptr;
    return sheets[deathType];
}

// The portrait gets no animation here because its sheet depends on the death type passed to Start.
// Until a Start succeeds, active stays false and both render methods draw nothing.
void Panda::Initialize(VertexBuffer* vb) {
    AnimationData anim;
    GetAnimResource("bg_panda", anim);
    backdrop.SetVertexBuffer(vb);
    backdrop.SetAnimation(anim);
    backdrop.SetShader(SHADER_TEXTURE);
    backdrop.SetOrigin(Vector2(0.5f, 0.5f));
    // The origin is the centre, so the 12 extra units reach 6 past the board on each side.
    backdrop.SetSize(Vector2(gMaxPos.x - gMinPos.x + 12.0f, gMaxPos.y - gMinPos.y + 12.0f));
    backdrop.SetPos(BoardCentre());
    portrait.SetVertexBuffer(vb);
    portrait.SetShader(SHADER_TEXTURE);
    portrait.SetOrigin(Vector2(0.0f, 1.0f));
    message.SetVertexBuffer(vb);
    message.SetFont(FindFont("duro_small"));
    message.SetFormat(145);
    message.SetBounds(0, -256, 480, 256);
    message.SetScale(0.8f);
    message.SetText(L"");
    messageText = L"";
    state = STATE_READY;
    time = 0.0f;
    showMessage = false;
    active = false;
}

// An unknown type returns before anything is touched, so a portrait from an earlier Start would
// stay as it was.
void Panda::Start(int deathType, const Vector3&, float delay) {
    const char* sheet = PortraitSheet(deathType);
    if (!sheet) return;
    AnimationData anim;
    GetAnimResource(sheet, anim);
    portrait.SetAnimation(anim);
    portrait.SetSize(Vector2(0.5f * float(anim.width), 0.5f * float(anim.height)));
    portrait.SetPos(Vector3(gMinPos.x, gMaxPos.y, 0.0f));
    // Invisible until the owner sets an opacity; GameOverBox::Render does so before it draws the
    // portrait.
    portrait.SetOpacity(0.0f);
    if (deathType == 0) {
        messageText = Text(L"PandaVictory");
    } else {
        CString<wchar_t> key;
        // The remainder picks one of 17 keys, PandaHaiku0 to PandaHaiku16; a random 40 gives 40 %
        // 17 = 6.
        key.Format(L"PandaHaiku%u", unsigned(g_rng.GenerateU32() % 17u));
        messageText = Text(key.c_str());
    }
    message.SetText(messageText.c_str());
    state = STATE_SHOWN;
    time = -delay;
    showMessage = false;
    active = true;
}

void Panda::RenderBG(Renderer& r) {
    if (!active) return;
    // The portrait's opacity is the one fade value, so backdrop, portrait and message fade
    // together.
    backdrop.SetOpacity(portrait.GetOpacity());
    backdrop.Render(r);
}

void Panda::Render(Renderer& r) {
    if (!active) return;
    portrait.Render(r);
    if (!showMessage) return;
    Vector3 p = portrait.GetPos();
    // The text is anchored 16 units inside the portrait's right edge: a portrait at x -320 and 256
    // wide puts it at -80.
    message.SetPos(Vector3(p.x + portrait.GetSize().x - 16.0f, p.y + 8.0f, p.z));
    message.SetFade(portrait.GetOpacity());
    message.Render(r);
}

// ------------------------------------------------------------------ GameOverBox

GameOverBox::GameOverBox()
    : parts(new Parts), deathType(0), state(0), time(0.0f), age(0.0f), shownScore(0.0f), alpha(1.0f),
      scoreShown(-1) {}

// Must stay where Parts is a complete type, or the delete could not run the destructors of its
// members.
GameOverBox::~GameOverBox() { delete parts; }

namespace {

void SetupText(TextBox& t, VertexBuffer* vb, const char* font, unsigned format, int x, int y, int w, int h,
               float scale) {
    t.SetVertexBuffer(vb);
    t.SetFont(FindFont(font));
    t.SetFormat(format);
    t.SetBounds(x, y, w, h);
    t.SetScale(scale);
    t.SetText(L"");
}

// With twoFrames the sheet is split, which gives the gift button a ready frame 0 and a waiting
// frame 1. The zero position is replaced in Start or StartGameOver.
void SetupButton(Button& b, VertexBuffer* vb, const char* sheet, bool twoFrames) {
    AnimationData anim;
    GetAnimResource(sheet, anim);
    if (twoFrames) SplitTwoFrames(anim);
    b.Initialize(vb, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
}

}  // namespace

void GameOverBox::Initialize(VertexBuffer* vb) {
    panda.Initialize(vb);
    AnimationData anim;
    GetAnimResource("bg_gameover", anim);
    backdrop.SetVertexBuffer(vb);
    backdrop.SetAnimation(anim);
    backdrop.SetShader(SHADER_TEXTURE_OPAQUE);
    backdrop.SetOrigin(Vector2(0.5f, 0.5f));
    backdrop.SetSize(Vector2(gMaxPos.x - gMinPos.x + 12.0f, gMaxPos.y - gMinPos.y + 12.0f));
    backdrop.SetPos(BoardCentre());
    SetupText(title, vb, "duro_large", 12, -256, 0, 512, 128, 1.0f);
    SetupText(score, vb, "brick_score_yellow", 36, -256, -64, 512, 128, 1.0f);
    SetupText(label, vb, "brick_score", 36, -256, -64, 512, 128, 0.5f);
    SetupText(best, vb, "brick_score_yellow", 36, -256, -64, 512, 128, 0.5f);
    SetupText(prevBest, vb, "brick_score_yellow", 36, -256, -64, 512, 128, 0.35f);
    SetupText(countdown, vb, "mirel_small", 12, -256, 8, 512, 64, 0.75f);
    SetupButton(okButton, vb, "btn_okaywide", false);
    SetupButton(shareButton, vb, "btn_share", false);
    // GameUI runs this again whenever it initializes; without emptying the lists, each run would
    // append four more offers.
    offerButtons.RemoveAll();
    offerPending.RemoveAll();
    // Indexed by Offer, so the order must follow that enum.
    static const char* const sheets[OFFER_COUNT] = {"btn_freegift", "btn_freegift", "btn_freegold", "btn_winprize"};
    for (int i = 0; i < OFFER_COUNT; ++i) {
        offerButtons.Push();
        SetupButton(offerButtons[i], vb, sheets[i], i < OFFER_PRIZE);
        offerPending.Push(false);
    }
    parts->fireworks.Initialize(vb);
    parts->fireworks.active = false;
    popup.Initialize(VB::pMenuVB);
    state = STATE_CLOSED;
    time = 0.0f;
}

// Sets all positions from scratch, since StartGameOver later shifts some by relative amounts.
// Children of an earlier round are dropped so that buttons and offers can be added anew.
void GameOverBox::Start(int type, float delay) {
    RemoveChildren();
    RemoveAllRenderObjects();
    deathType = type;
    panda.Start(type, Vector3(0.0f, 0.0f, 0.0f), delay);
    static const wchar_t* const titles[] = {L"Death_Brick", L"Death_Bomb", L"Death_Dojo", L"Death_Fail",
                                            L"Death_Time"};
    // The table starts at type 1, so type 4 reads titles[3], Death_Fail; type 0 has no entry.
    title.SetText(type >= 1 && type <= 5 ? Text(titles[type - 1]) : Text(L""));
    title.SetPos(Vector3(0.0f, gMinPos.y + 80.0f, 0.0f));

    Vector3 scorePos(0.0f, gMinPos.y + 124.0f, 0.0f);
    score.SetPos(scorePos);
    label.SetPos(scorePos - Vector3(0.0f, 56.0f, 0.0f));
    // Holds the label back until StartGameOver has chosen its text and switches it to
    // SHADER_TEXTURE.
    label.SetShader(SHADER_NONE);
    // Follows the score's text height: 64 units give 32 + 96, so 128 below the score.
    Vector3 bestPos = scorePos + Vector3(0.0f, 0.5f * float(score.GetTextHeight()) + 96.0f, 0.0f);
    best.SetPos(bestPos);
    best.SetShader(SHADER_NONE);
    prevBest.SetPos(bestPos - Vector3(0.0f, 28.0f, 0.0f));
    prevBest.SetShader(SHADER_NONE);
    prevBest.SetText(L"");
    best.SetText(L"");
    // Measured from the label before StartGameOver may lower it, so the share button and its
    // thumbnail stay put in both layouts.
    shareButton.SetPos(Vector3(0.0f, label.GetPos().y + 226.0f, 0.0f), Vector2(0.5f, 1.0f));
    Vector3 share = shareButton.GetPos();
    // The thumbnail settles 230 left of the share button, not 140: nearer,
    // it would cover the first digits of any score of four digits or more.
    parts->sharePreview.Initialize(g_shareIcon, Vector3(share.x - 76.0f, share.y - 96.0f, 0.0f),
                                   Vector3(share.x - 230.0f, share.y - 32.0f, 0.0f), 0.0f);
    okButton.SetPos(Vector3(0.0f, gMaxPos.y - 96.0f, 0.0f), Vector2(0.5f, 1.0f));

    state = STATE_STARTING;
    time = -delay;
    age = 0.0f;
    shownScore = 0.0f;
    // Differs from the starting count of 0, so the first Render lays out a number even when the
    // score is 0.
    scoreShown = -1;
    alpha = 1.0f;
    for (int i = 0; i < offerPending.Count(); ++i) offerPending[i] = false;
    // With no delay time is still not above zero, so the state stays put; the call gives the
    // buttons their opacity and frame before the first real step.
    Simulate(0.0f);
}

void GameOverBox::AddMainButtons() {
    AddChild(&okButton);
    AddChild(&shareButton);
    AddChild(&parts->sharePreview);
}

// Needs a fresh Start before each call: the 48-unit shifts below are relative, so a second call
// alone could lower the label and score again.
void GameOverBox::StartGameOver() {
    AddMainButtons();
    goldCounter.Open(this);
    panda.ShowMsg(true);

    SaveState* save = SaveState::GetInstance();
    const UserData user = save->GetUserData();
    for (int i = 0; i < offerPending.Count(); ++i) offerPending[i] = true;
    // Narrows the gold offer to players with the PrizePlayed flag and at least two rounds in mode
    // 2, provided a reward ad is ready at this moment.
    offerPending[OFFER_GOLD] = (user.flags & UserFlag::PrizePlayed) != 0 && save->GetStatData().rounds[2] >= 2 &&
                               qelAds::IsAdReady("reward-game");

    offerButtons[OFFER_GIFT].SetPos(Vector3(-126.0f, 178.5f, 0.0f), Vector2(1.0f, 0.5f));
    offerButtons[OFFER_REWARD].SetPos(Vector3(-126.0f, 178.0f, 0.0f), Vector2(1.0f, 0.5f));
    offerButtons[OFFER_GOLD].SetPos(Vector3(126.0f, 178.0f, 0.0f), Vector2(0.0f, 0.5f));
    offerButtons[OFFER_PRIZE].SetPos(Vector3(0.0f, -16.0f, 0.0f), Vector2(0.5f, 0.0f));
    prizeWidget.SetPos(Vector3(0.0f, -16.0f, 0.0f));
    const Button& gift = offerButtons[OFFER_GIFT];
    // An animation height of 120 puts the countdown 60 - 12 = 48 below the gift button's position.
    countdown.SetPos(gift.GetPos() + Vector3(0.0f, 0.5f * float(gift.GetAnimation().height) - 12.0f, 0.0f));

    const RoundData round = save->GetRoundData();
    labelText = L"";
    prevBest.SetText(L"");
    // GameUI::FrameStarting puts the old best into the round record and UpdateStats raises only
    // the statistics, so the old value can still be compared here. A score equal to it is no new
    // best.
    if (round.bestScore < round.score) {
        Vector3 at = score.GetPos();
        parts->fireworks.Start(at - Vector3(120.0f, 64.0f, 0.0f), at + Vector3(120.0f, 64.0f, 0.0f));
        labelText = Text(L"NewHighScore");
    } else {
        parts->fireworks.active = false;
        if (round.bestScore > 0) {
            FormatNumberW(round.bestScore, text, L",");
            best.SetText(text.c_str());
            // Set before PrevBestScore is fetched, so that a text built with this variable shows
            // the new number.
            GameStrings::GetInstance()->Set(L"ScoreVar", text.c_str());
            prevBest.SetShader(SHADER_TEXTURE);
            prevBest.SetText(Text(L"PrevBestScore"));
        }
        labelText = Text(L"Score");
    }
    label.SetShader(SHADER_TEXTURE);
    label.SetText(labelText.c_str());
    // A new best, or a previous best of 0, leaves this line empty; label and score then move down
    // 48 to use the room.
    if (prevBest.GetText().IsEmpty()) {
        label.SetPos(label.GetPos() + Vector3(0.0f, 48.0f, 0.0f));
        score.SetPos(score.GetPos() + Vector3(0.0f, 48.0f, 0.0f));
    }
    state = STATE_SHOWN;
    time = 0.0f;
    shownScore = 0.0f;
    alpha = 1.0f;
}

// Taking the input focus is what keeps GameUI::FrameRoundOver from moving on until this box
// closes.
void GameOverBox::Open(UIElement* parent) {
    if (!parent) return;
    parent->AddChild(this);
    SetInputFocus(this);
}

// Gives up the focus only if this box holds it, so another element's focus survives. That test
// needs a parent and so precedes RemoveChild.
void GameOverBox::Close() {
    state = STATE_CLOSED;
    if (HoldsFocus(this)) SetInputFocus(nullptr);
    if (GetParent()) GetParent()->RemoveChild(this);
}

// Closes the gap at five times its size per second, but by at least 50 points per second so that
// the end does not crawl. From 0 towards 1000 a step of 0.1 shows 500; from 995 the floor of 50
// adds 5 and lands on 1000.
float GameOverBox::CountUp(float shown, float target, float dt) {
    float step = 5.0f * (target - shown);
    if (step < 50.0f) step = 50.0f;
    shown += step * dt;
    if (shown > target) shown = target;
    if (shown < 0.0f) shown = 0.0f;
    return shown;
}

// Waits under a minute are raised to 60 seconds, so the display never reads 0. 30 seconds gives 1
// minute, 3599 gives 59, and 5400 gives 5400 / 3600 + 1 = 2 hours.
void GameOverBox::FormatWait(int seconds, CString<wchar_t>& out) {
    int r = seconds < 60 ? 60 : seconds;
    if (r < 3600)
        out.Format(L"%d", r / 60);
    else
        out.Format(L"%d", r / 3600 + 1);
    out += L" ";
    out += Text(r < 3600 ? L"MinuteFormat" : L"HourFormat_p");
}

bool GameOverBox::AreFireworksOn() const { return parts->fireworks.active; }

void GameOverBox::Simulate(float dt) {
    if (state < STATE_STARTING) return;
    age += dt;
    time += dt;
    // One state change per call, and each needs time above zero. Without a delay the first
    // positive step reaches STATE_ABOUT and the second calls StartGameOver.
    if (state == STATE_STARTING && time > 0.0f) {
        state = STATE_ABOUT;  // the banner never runs, so nothing to wait for
        time = 0.0f;
    } else if (state == STATE_ABOUT && time > 0.0f) {
        SetRenderFocus(this);
        StartGameOver();
    } else if (state == STATE_CLOSING && time > 0.0f) {
        // Returns the render focus taken in STATE_ABOUT before the box leaves its parent.
        SetRenderFocus(nullptr);
        Close();
        return;
    }
    shownScore = CountUp(shownScore, float(SaveState::GetInstance()->GetRoundData().score), dt);

    // Back from the claw machine with a prize: the main buttons come back.
    if (state > 4 && HoldsFocus(this) && !HasChild(&okButton) &&
        SaveState::GetInstance()->GetUnlockCount(BRICK_SOURCE_PRIZE) > 0)
        AddMainButtons();

    // Swaps frames every half second: a global time of 0.7 gives 1, and 1.2 gives 2 % 2 = 0. The
    // down frame follows, so a held button blinks too.
    int blink = int(2.0f * GetGlobalTime()) % 2;
    shareButton.SetFrame(blink);
    shareButton.SetDownFrame(blink);
    okButton.SetOpacity(alpha);
    shareButton.SetOpacity(alpha);
    for (int i = 0; i < offerButtons.Count(); ++i) offerButtons[i].SetOpacity(alpha);
    if (parts->fireworks.active) parts->fireworks.Simulate(dt);
}

// The child list itself records which buttons and widgets are on screen, so no separate flags have
// to be kept in step with it.
bool GameOverBox::HasChild(const UIElement* e) const {
    for (int i = 0; i < GetChildCount(); ++i)
        if (GetChild(i) == e) return true;
    return false;
}

void GameOverBox::Frame() {
    if (parts->fireworks.active) parts->fireworks.Frame();
    if (state <= 4 || !HoldsFocus(this)) return;
    // The widget stays away while the gold prize is up and returns on the first focused frame
    // after that.
    if (!HasChild(&prizeWidget) && !HasChild(&goldPrize)) prizeWidget.Open(this);
    if (SaveState::GetInstance()->GetAvailPrizeCount() <= 0) return;
    if (offerPending[OFFER_GIFT] && !HasChild(&offerButtons[OFFER_GIFT]) && !HasChild(&offerButtons[OFFER_REWARD])) {
        // Cleared as the button is added, so the offer appears once per StartGameOver; otherwise a
        // pressed button would be back later.
        offerPending[OFFER_GIFT] = false;
        AddChild(&offerButtons[OFFER_GIFT]);
    }
    if (offerPending[OFFER_GOLD]) {
        offerPending[OFFER_GOLD] = false;
        AddChild(&offerButtons[OFFER_GOLD]);
    }
    const UserData& user = SaveState::GetInstance()->GetUserData();
    // Added in 64 bits so that a late time plus a long wait cannot wrap. The remaining wait is
    // also capped at the largest int before it is narrowed.
    int64_t ready = int64_t(user.lastGiftTime) + int64_t(user.giftWait);
    int64_t now = int64_t(NoxPlatform::GetEpochTime());
    if (now < ready) {
        FormatWait(int(ready - now > 0x7FFFFFFF ? 0x7FFFFFFF : ready - now), text);
        // Laid out again only when the shown wait changes.
        if (text != countdownText) {
            countdownText = text;
            GameStrings::GetInstance()->Set(L"TimeVar", countdownText.c_str());
            countdown.SetText(countdownText.c_str());
        }
        // Frame 1 marks the gift as waiting: Render then draws the countdown and ProcessMessage
        // swallows the press.
        offerButtons[OFFER_GIFT].SetFrame(1);
    } else {
        // Emptied so that a later wait is laid out again even if it reads the same.
        countdownText = L"";
        offerButtons[OFFER_GIFT].SetFrame(0);
    }
}

void GameOverBox::Render(Renderer& r) {
    if (state < STATE_STARTING) return;
    backdrop.SetOpacity(alpha);
    backdrop.Render(r);
    // Must precede panda.Render, because Panda::Start leaves the portrait at opacity 0.
    panda.SetOpacity(alpha);
    if (parts->fireworks.active) parts->fireworks.Render(r);
    panda.Render(r);
    // One beat per second of age; cubing narrows the peak. At age 0.25 the wave is 0.5, the pulse
    // 0.125 and the scale 1.125; at 0.5 the scale peaks at 1.3.
    float wave = 0.5f - 0.5f * std::cos(2.0f * 3.14159265f * age);
    float pulse = wave * wave * wave;
    // The text is formatted only when the whole number changes, not on each fractional step of the
    // count.
    if (int(shownScore) != scoreShown || scoreText.IsEmpty()) {
        scoreShown = int(shownScore);
        FormatNumberW(scoreShown, scoreText, L",");
        score.SetText(scoreText.c_str());
    }
    score.SetScale(1.1f + 0.2f * pulse);
    TextBox* texts[] = {&score, &label, &best, &prevBest};
    for (TextBox* t : texts) {
        t->SetFade(alpha);
        t->Render(r);
    }
    if (HasChild(&offerButtons[OFFER_GIFT]) && offerButtons[OFFER_GIFT].GetFrame() == 1) countdown.Render(r);
}

bool GameOverBox::ProcessMessage(const InputMessage&) {
    // STATE_CLOSING is 9 and so refused, which keeps a second OK press from setting the time back
    // to 0.
    if (state < STATE_STARTING || state > 6) return false;
    if (okButton.GetButtonReleased()) {
        // Here and below, the input is reset before acting so that the same press is not read
        // again with the next message.
        okButton.ResetInput();
        state = STATE_CLOSING;
        time = 0.0f;
        return true;
    }
    if (shareButton.GetButtonReleased()) {
        shareButton.ResetInput();
        ShareScore();
        return true;
    }
    if (prizeWidget.GetButtonPressed()) {
        prizeWidget.ResetInput();
        PressPrize();
        return true;
    }
    for (int i = 0; i < offerButtons.Count(); ++i) {
        Button& b = offerButtons[i];
        if (!b.GetButtonReleased()) continue;
        b.ResetInput();
        if (b.GetFrame() != 0) return true;  // still waiting
        PressOffer(i);
        return true;
    }
    return false;
}

// The gold counter and buttons are hidden while Share runs and restored at the end; an early
// return in between would leave the counter hidden.
void GameOverBox::ShareScore() {
    ShowGoldUI(false);
    okButton.SetOpacity(0.0f);
    shareButton.SetOpacity(0.0f);
    for (int i = 0; i < offerButtons.Count(); ++i) offerButtons[i].SetOpacity(0.0f);
    const wchar_t* key = deathType == 0 ? L"ShareMsg_Victory" : L"ShareMsg_Score";
    Share(GameStrings::GetInstance()->Get(key), CString<char>(""), g_shareImage, "share_score.png");
    Analytics::Event e = CreateEvent("Share_Score", 9);
    e.AddParam("Death", Analytics::GetDeathTypeText(deathType));
    e.AddParam("Score", SaveState::GetInstance()->GetRoundData().score);
    Analytics::LogEvent(e);
    Analytics::LogFirstEvent(e, UserFlag::FirstShareScore);
    SaveGameData();
    okButton.SetOpacity(alpha);
    shareButton.SetOpacity(alpha);
    for (int i = 0; i < offerButtons.Count(); ++i) offerButtons[i].SetOpacity(alpha);
    ShowGoldUI(true);
}

void GameOverBox::PressPrize() {
    int gold = SaveState::GetInstance()->GetUserData().gold;
    // Exactly 100 gold is enough; with 30 the popup's variable is set to the missing 70. This
    // method only checks the amount and deducts nothing itself.
    if (gold < kPrizeCost) {
        FormatNumberW(kPrizeCost - gold, text, L",");
        GameStrings::GetInstance()->Set(L"GoldRequired", text.c_str());
        popup.Initialize(VB::pMenuVB);
        Nox::Array<ButtonType> buttons;
        buttons.Push(BUTTON_OK);
        popup.AddPage(GameStrings::GetInstance()->Get(L"NotEnoughGold"), buttons);
        popup.Open(this);
        return;
    }
    if (UI::pClawUI) UI::pClawUI->Open(this);
}

// The offer's pending flag is already false, so Frame does not add the removed button again.
void GameOverBox::PressOffer(int i) {
    RemoveChild(&offerButtons[i]);
    switch (i) {
    case OFFER_GIFT:
        goldPrize.StartFree();
        goldPrize.Open(this);
        break;
    case OFFER_REWARD: {
        goldPrize.Initialize();
        goldPrize.SetMode(GoldPrize::MODE_REWARD);
        goldPrize.SetAmount(25);
        goldPrize.Open(this);
        // The mission counters are reset on a copy, which has no effect until SetUserData writes
        // it back.
        UserData user = SaveState::GetInstance()->GetUserData();
        user.missionIndex = 0;
        user.missionProgress = 0;
        SaveState::GetInstance()->SetUserData(user);
        SaveGameData();
        break;
    }
    case OFFER_GOLD:
        goldPrize.Initialize();
        goldPrize.SetMode(GoldPrize::MODE_VIDEO);
        goldPrize.SetAmount(15);
        goldPrize.Open(this);
        break;
    default:
        if (UI::pClawUI) UI::pClawUI->Open(this);
        break;
    }
}
