/*
 * Runs the screen between rounds and starts the next one. Open places the background and the menu
 * under the same parent, and Initialize then rebuilds the child elements from scratch.
 * ProcessMessage acts on buttons that were released, while Frame polls what finishes in its own
 * time: an ad, the social connection, the rate answer and the leaderboard sign-in. Player state
 * lives in SaveState: the code takes a copy of the UserData, changes it, stores it with
 * SetUserData and writes it out with SaveGameData, so a copy must not be held across another
 * store.
 */
#include "menus/main_menu.h"

#include "effects/brick_skin.h"
#include "foundation/nox_platform.h"
#include "foundation/rng.h"
#include "gameplay/game_ui.h"
#include "graphics/resource_lookup.h"
#include "menus/menu_background.h"
#include "shell/ads.h"
#include "shell/analytics.h"
#include "shell/facebook_monitor.h"
#include "shell/game_clock.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/nox_app.h"
#include "shell/play_services.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/sound.h"
#include "shell/view_state.h"

namespace {

const uint32_t kSoundModeButton = 0xD70363F5u;
const uint32_t kSoundMenuOpen = 0x28826F61u;
const uint32_t kSoundMuteFirst = 0x9F4ECA07u;
const uint32_t kSoundMuteSecond = 0x8A13F4BFu;
const uint32_t kSoundUnmuteFirst = 0x982806E0u;
const uint32_t kSoundUnmuteSecond = 0xBE259190u;

// The material of the skins an Arcade round to wave 10 unlocks.
const int kArcadeUnlockMaterial = 35;
const int kArcadeWave = 10;

// These values index kRoundStart, kFirstRoundStart, kRoundStartFlag and the round counters, so the
// order must match those tables. kModes has another order and is searched by its mode field
// instead.
enum { MODE_ARCADE = 0, MODE_TIMED = 1, MODE_ENDLESS = 2 };

// y grows downwards, so fromBottom is subtracted from the lower screen edge: with that edge at
// 640, Endless sits at 640 - 372 = 268 and the other two at 388.
struct ModeEntry {
    int mode;
    const char* sheet;
    float x;
    float fromBottom;
};
// Added in this order: Endless, Arcade, Timed.
const ModeEntry kModes[3] = {
    {MODE_ENDLESS, "btn_endlessplay", 0.0f, 372.0f},
    {MODE_ARCADE, "btn_arcadeplay", -150.0f, 252.0f},
    {MODE_TIMED, "btn_speedplay", 150.0f, 252.0f},
};

// The delays start the entrance motion set up in LayoutButtons. The leaderboard button slides from
// 0.175 to 0.525 and scales from 0.05 to 2.05, and each button further right starts a little
// later.
struct BottomEntry {
    const char* sheet;
    ButtonType type;
    float x;
    float slideDelay;
    float scaleDelay;
};
// Four buttons 116 apart, centred on the screen (the spacing is that of a
// row of five, centred on the third).
const BottomEntry kBottom[4] = {
    {"btn_leaderboard", BUTTON_LEADERBOARD, -174.0f, 0.175f, 0.05f},
    {"btn_ratestar", BUTTON_RATE, -58.0f, 0.25f, 0.1f},
    {"btn_thumbsup", BUTTON_SOCIAL, 58.0f, 0.325f, 0.15f},
    {"btn_sound", BUTTON_SOUND, 174.0f, 0.4f, 0.2f},
};

// Indexed by mode. The events call the Timed mode "Speed".
const char* const kRoundStart[3] = {"RoundStart_Arcade", "RoundStart_Speed", "RoundStart_Endless"};
const char* const kFirstRoundStart[3] = {"FirstRoundStart_Arcade", "FirstRoundStart_Speed",
                                         "FirstRoundStart_Endless"};
// One bit of UserData.flags per mode. Play sets it at the first round of that mode, which limits
// the FirstRoundStart event to one per mode and record.
const uint32_t kRoundStartFlag[3] = {UserFlag::FirstRoundStartArcade, UserFlag::FirstRoundStartSpeed,
                                     UserFlag::FirstRoundStartEndless};

bool OpenStringURL(const wchar_t* key) { return NoxApp::OpenURL(GameStrings::GetInstance()->GetA(key)); }

// A two-frame copy of a one-frame sheet: the frame is the top half.
AnimationData TwoFrames(AnimationData a) {
    // dv shrinks together with the height, so a frame keeps its proportions: a sheet 128 high with
    // dv 1.0 becomes two frames 64 high with dv 0.5, one below the other.
    a.dv *= 0.5f;
    a.height /= 2;
    a.frames = 2;
    a.framesX = 1;
    a.framesY = 2;
    return a;
}

// Detaches an element that may still hang in a tree, so that opening it again cannot list it
// twice. Without a parent it does nothing.
void Leave(UIElement* e) {
    if (e->GetParent()) e->GetParent()->RemoveChild(e);
}

}  // namespace

// ---------------------------------------------------------------- ModeButton

ModeButton::ModeButton() : pos(0.0f, 0.0f, 0.0f), enabled(1), clock(0.0f), mode(MODE_ARCADE) {}

// A mode that is not in kModes falls back to the first entry's sheet, the Endless one. The inner
// button is placed from pos, which is why LayoutButtons calls SetPos before this.
void ModeButton::Initialize(int m) {
    mode = m;
    const char* sheet = kModes[0].sheet;
    for (const ModeEntry& e : kModes)
        if (e.mode == m) sheet = e.sheet;
    AnimationData anim;
    GetAnimResource(sheet, anim);
    button.Initialize(VB::pMenuVB, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    button.SetPos(pos, Vector2(0.5f, 0.0f));
}

// With a null parent the button is reset and the sound still plays, but it joins no tree.
void ModeButton::Open(UIElement* parent) {
    Leave(this);
    if (parent) parent->AddChild(this, UI_DEFAULT);
    enabled = 1;
    clock = 0.0f;
    Sound::PostEvent(kSoundModeButton);
}

void ModeButton::Simulate(float dt) {
    clock += dt;
    button.Simulate(dt);
}

// The lock is looked up again each frame, so the picture follows the round counters without a
// rebuild. A locked button still registers presses; MainMenu::ProcessMessage drops them.
void ModeButton::Frame() {
    bool locked = mode != MODE_ENDLESS && !MainMenu::ModesUnlocked();
    button.SetFrame(locked ? 1 : 0);
    button.Frame();
}

void ModeButton::Render(Renderer& r) {
    button.SetPos(pos, Vector2(0.5f, 0.0f));
    button.Render(r);
}

bool ModeButton::ProcessMessage(const InputMessage& m) { return enabled ? button.ProcessMessage(m) : false; }

void ModeButton::SetPos(const Vector3& p) {
    pos = p;
    button.SetPos(pos, Vector2(0.5f, 0.0f));
}

// ---------------------------------------------------------------- MainMenu

MainMenu::MainMenu()
    : minPos(0.0f, 0.0f, 0.0f),
      maxPos(0.0f, 0.0f, 0.0f),
      clock(0.0f),
      clock2(0.0f),
      adShowing(false),
      leaderboardPending(false),
      vb(nullptr) {}

// The sum covers the counters of all modes, so a single finished count in one of them opens both
// Arcade and Timed.
bool MainMenu::ModesUnlocked() { return MenuAds::TotalRounds(SaveState::GetInstance()->GetStatData()) > 0; }

// The closing Simulate and Frame with no time passed bring the sound button, the ad state and the
// indicator up to date before the first regular tick. MenuBackground::Simulate calls this when the
// smash is over, so StartMenu runs nested inside the background's own update.
void MainMenu::Open(UIElement* parent) {
    if (UI::pMenuBG) UI::pMenuBG->StartMenu();
    if (parent) {
        if (UI::pMenuBG) parent->AddChild(UI::pMenuBG, UI_DEFAULT);
        parent->AddChild(this, UI_DEFAULT);
    }
    Initialize();
    Simulate(0.0f);
    Frame();
}

// Needs an Arcade round and a best wave of at least 10; wave 9 returns early. Skins already
// unlocked are skipped, so a skin is revealed once. If several qualify, the last in table order
// stays selected. It runs before the carousel opens, so the record already names the new skin by
// then.
void MainMenu::UnlockArcadeSkins() {
    SaveState* save = SaveState::GetInstance();
    GameData* data = GameData::GetInstance();
    StatData stats = save->GetStatData();
    if (stats.rounds[MODE_ARCADE] <= 0 || stats.bestWave < kArcadeWave) return;
    for (int i = 0; i < data->GetSkinCount(); ++i) {
        if (data->GetSkin(i).material != kArcadeUnlockMaterial || !save->IsLocked(i)) continue;
        save->Unlock(i, BRICK_SOURCE_ARCADE);
        // Read after Unlock, so that storing this copy cannot undo something Unlock wrote to the
        // record.
        UserData user = save->GetUserData();
        user.selectedSkin = i;
        user.focusSkin = i;
        save->SetUserData(user);
        SaveGameData();
        brickUnlock.Open(this);
    }
}

void MainMenu::Initialize() {
    Vector3 camPos = g_menuCam.GetPos();
    camPos.x = 0.0f;
    g_menuCam.SetPos(camPos);
    // A dialog still up from the last opening gives the focus back first, or
    // the rebuilt menu would never get its input again.
    if (ratePopup.GetState() != RatePopup::RATE_CLOSED) ratePopup.Close();
    if (HasElement(&brickUnlock)) brickUnlock.Close();
    // The tree holds pointers into modeButtons and bottomButtons. They must go before
    // LayoutButtons empties those arrays, or the tree would point at destroyed buttons.
    RemoveChildren();
    vb = VB::pMenuVB;
    minPos = gMinPos;
    maxPos = gMaxPos;

    UnlockArcadeSkins();

    brickList.SetPos(Vector3(0.0f, 48.0f, 0.0f));
    brickList.Open(this);

    AnimationData anim;
    GetAnimResource("btn_moregames", anim);
    moreGames.Initialize(vb, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    moreGames.SetPos(Vector3(minPos.x + 16.0f, minPos.y + 16.0f, 0.0f), Vector2(0.0f, 0.0f));
    AddChild(&moreGames, UI_DEFAULT);

    LayoutButtons();

    goldUI.Open(this);
    gameCenter.Initialize(vb);
    leaderboardPending = false;
    // The indicator enters the render list here without being added as a child, so this class
    // calls its Simulate and Frame itself. Removing it first keeps a reopened menu from listing it
    // twice.
    RemoveRender(&gameCenter);
    AddRenderFront(&gameCenter);
    popup.Initialize(vb);

    clock = clock2 = 0.0f;
    adShowing = false;

    // Comes after UnlockArcadeSkins, so a reveal that holds the focus keeps both the promotion and
    // the rate prompt away. adShowing is cleared beforehand, so Frame sees a promotion started
    // here as new and suspends the sound.
    MenuAds::Opening opening = MenuAds::OnMenuOpened(GetInputFocus() != nullptr);
    if (opening.ratePrompt) ratePopup.Open(this);
    Sound::PostEvent(kSoundMenuOpen);
}

void MainMenu::LayoutButtons() {
    Parametric ease;
    ease.InitDiffSpeed(4.0f, 0.0125f);

    modeButtons.RemoveAll();
    // All three are pushed before Open hands their addresses to the tree, since a later Push could
    // move the storage.
    for (int i = 0; i < 3; ++i) modeButtons.Push(ModeButton());
    for (int i = 0; i < 3; ++i) {
        ModeButton& b = modeButtons[i];
        b.SetPos(Vector3(kModes[i].x, maxPos.y - kModes[i].fromBottom, 0.0f));
        b.Initialize(kModes[i].mode);
        b.Open(this);
    }

    const UserData& user = SaveState::GetInstance()->GetUserData();
    bool soundOff = user.audioFlags[0] == 0;
    bottomButtons.RemoveAll();
    for (int i = 0; i < 4; ++i) bottomButtons.Push(Button());
    for (int i = 0; i < 4; ++i) {
        const BottomEntry& e = kBottom[i];
        Button& b = bottomButtons[i];
        AnimationData anim;
        GetAnimResource(e.sheet, anim);
        // The sound sheet stacks its two pictures: frame 0 for sound on, frame 1 for sound off.
        if (e.type == BUTTON_SOUND) anim = TwoFrames(anim);
        b.Initialize(vb, anim, Vector3(0.0f, 0.0f, 0.0f), e.type);
        b.SetPos(Vector3(e.x, maxPos.y - 16.0f, 0.0f), Vector2(0.5f, 1.0f));
        Motion slide;
        // The offset runs from 212 units below the final place up to zero, so the buttons rise
        // into view from the lower edge.
        slide.SetPos(Vector3(0.0f, 212.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), ease,
                     Range<float>(e.slideDelay, e.slideDelay + 0.35f));
        slide.SetScaleTime(Range<float>(e.scaleDelay, e.scaleDelay + 2.0f));
        b.SetMotion(slide);
        if (e.type == BUTTON_SOUND) b.SetFrame(soundOff ? 1 : 0);
    }
    // Array storage is settled: the tree may point at the buttons now.
    for (int i = 0; i < bottomButtons.Count(); ++i) AddChild(&bottomButtons[i], UI_DEFAULT);
}

void MainMenu::Simulate(float dt) {
    PauseGame(false);
    clock += dt;
    clock2 += dt;
    // Menu time goes to its own timer. The rate schedule reads TIMER_PLAY, so waiting in the menu
    // brings the prompt no closer.
    SaveState::GetInstance()->AddTime(TIMER_MENU, dt);
    gameCenter.Simulate(dt);
}

void MainMenu::Frame() {
    PauseGame(false);
    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    g_adOffset = Vector3(0.0f, 0.0f, 0.0f);

    // Compares with the previous frame to catch the start and end of an ad. The sound is suspended
    // once and resumed once, and the completion is logged once, however many frames the ad lasts.
    bool showing = qelAds::IsAdShowing();
    if (showing && !adShowing) {
        Sound::Suspend();
    } else if (!showing && adShowing) {
        Sound::Resume();
        Analytics::LogEvent(CreateEvent("ShowMenuAd_Completed", 0x8081));
    }
    adShowing = showing;

    // socialConnected is stored with the record, so this branch runs at the first connection and
    // not again.
    if (g_fbMonitor.GetBasicInfoStatus() == 2 && user.socialConnected == 0) {
        user.socialConnected = 1;
        uint32_t now = NoxPlatform::GetEpochTime();
        // The times are unsigned: if the clock was set back from 1000 to 900, the difference would
        // wrap to over four billion. From 1000 to 1060 it adds 60, and the count restarts from
        // now.
        if (now > user.lastSessionTime) user.runTime += now - user.lastSessionTime;
        user.lastSessionTime = now;
        save->SetUserData(user);
        SaveGameData();
        Analytics::LogEvent(CreateEvent("FirstFacebookConnect", 25));
    }

    // The popup just keeps the answer; it is acted on here. Clearing it first stops the next frame
    // from counting the same answer again.
    if (ratePopup.GetButtonPressed() != MenuAds::ANSWER_NONE) {
        int answer = ratePopup.GetButtonPressed();
        ratePopup.ResetInput();
        Rate(true, answer == MenuAds::ANSWER_RATE);
    }

    bool soundOff = save->GetUserData().audioFlags[0] == 0;
    for (int i = 0; i < bottomButtons.Count(); ++i)
        if (bottomButtons[i].GetButtonType() == BUTTON_SOUND) bottomButtons[i].SetFrame(soundOff ? 1 : 0);

    if (leaderboardPending && QelGameCenter::GetInstance()->IsAuthenticated()) ShowLeaderboards();
    gameCenter.Frame();
}

// Called from the button when signed in, or from Frame once a requested sign-in succeeds. Clearing
// the pending flag keeps Frame from opening the board again on the next frame.
void MainMenu::ShowLeaderboards() {
    QelGameCenter::GetInstance()->ShowLeaderboard();
    leaderboardPending = false;
    gameCenter.Hide();
}

// The message itself is not read: the child buttons have latched their releases, and this polls
// them. Each release is reset before its action, or the next message would repeat it. More-games
// and sound let the message pass on by returning false; the other actions return true.
bool MainMenu::ProcessMessage(const InputMessage&) {
    if (moreGames.GetButtonReleased()) {
        moreGames.ResetInput();
        // The store app's address is tried first, the web page when that cannot be opened.
        if (!OpenStringURL(L"MoreGames_Google_Market")) OpenStringURL(L"MoreGames_Google_Web");
        Analytics::LogEvent(CreateEvent("Button_MoreGames", 0x1081));
    }
    for (int i = 0; i < modeButtons.Count(); ++i) {
        ModeButton& b = modeButtons[i];
        if (!b.GetButtonReleased()) continue;
        b.ResetInput();
        // Arcade and Timed open up once a first round has been played.
        if (b.GetMode() == MODE_ENDLESS || ModesUnlocked()) Play(b.GetMode());
        return true;
    }
    for (int i = 0; i < bottomButtons.Count(); ++i) {
        Button& b = bottomButtons[i];
        if (!b.GetButtonReleased()) continue;
        b.ResetInput();
        switch (b.GetButtonType()) {
            case BUTTON_SOUND: {
                SaveState* save = SaveState::GetInstance();
                UserData user = save->GetUserData();
                bool wasOn = user.audioFlags[0] != 0;
                user.audioFlags[0] = user.audioFlags[1] = wasOn ? 0 : 1;
                if (wasOn) {
                    Sound::PostEvent(kSoundMuteFirst);
                    Sound::PostEvent(kSoundMuteSecond);
                } else {
                    Sound::PostEvent(kSoundUnmuteFirst);
                    Sound::PostEvent(kSoundUnmuteSecond);
                }
                save->SetUserData(user);
                SaveGameData();
                break;
            }
            case BUTTON_LEADERBOARD:
                if (QelGameCenter::GetInstance()->IsAuthenticated()) {
                    ShowLeaderboards();
                } else {
                    // Sign-in finishes later, so the request is remembered and Frame opens the
                    // board when it succeeds.
                    QelGameCenter::GetInstance()->Authenticate();
                    leaderboardPending = true;
                    if (!gameCenter.IsShown()) gameCenter.Show();
                }
                return true;
            case BUTTON_RATE:
                Rate(false, true);
                return true;
            case BUTTON_SOCIAL:
                OpenStringURL(L"Faceboook_URL");
                return true;
            default:
                break;
        }
        break;
    }
    return false;
}

// Falls back to skin 0 when the carousel is not part of this menu, is empty or has no centre item.
// A -1 from the carousel is passed on, and Play resolves it.
int MainMenu::PickSkin() const {
    if (brickList.GetParent() != this || brickList.GetItemCount() == 0 || brickList.GetCenterItem() < 0) return 0;
    return brickList.GetCenterSkin();
}

void MainMenu::Play(int mode) {
    if (qelAds::IsAdShowing()) return;
    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    int skin = PickSkin();
    if (skin == -1) {
        // The random crate: any unlocked skin, in table order.
        Nox::Array<int> unlocked;
        GameData* data = GameData::GetInstance();
        for (int i = 0; i < data->GetSkinCount(); ++i)
            if (!save->IsLocked(i)) unlocked.Push(i);
        // With five unlocked skins the bounds are 0 and 4. An empty list is tested first, as its
        // upper bound would be -1.
        skin = unlocked.Count() > 0 ? unlocked[static_cast<int>(g_rngBricks.GenerateU32(0, unlocked.Count() - 1))]
                                    : 0;
    }
    // Leaves before anything is counted or stored: the carousel shows the locked skin and the menu
    // stays open.
    if (save->IsLocked(skin)) {
        brickList.ShowLockedSkin(skin);
        return;
    }
    user.playCount += 1;
    user.selectedSkin = skin;
    user.gameMode = mode;
    // The range test must come first, since mode indexes the flag table.
    bool first = mode >= 0 && mode < 3 && (user.flags & kRoundStartFlag[mode]) == 0;
    if (first) user.flags |= kRoundStartFlag[mode];
    // The events' common parameters read the stored record: store first, so
    // "GameMode" names the round that starts, not the last one.
    save->SetUserData(user);
    // One event is renamed and logged again, so the entries share their parameters. A first Timed
    // round logs RoundStart, RoundStart_Speed and FirstRoundStart_Speed.
    Analytics::Event e = CreateEvent("RoundStart", 0x6001);
    Analytics::LogEvent(e);
    if (mode >= 0 && mode < 3) {
        e.name = kRoundStart[mode];
        Analytics::LogEvent(e);
        if (first) {
            e.name = kFirstRoundStart[mode];
            Analytics::LogEvent(e);
        }
    }
    SaveGameData();
    LoadSkin();
    // Fetched before the menu leaves the tree, because the game screen opens under the same
    // parent.
    UIElement* parent = GetParent();
    if (UI::pGameUI && parent) UI::pGameUI->Open(parent);
    if (parent) {
        if (UI::pMenuBG) parent->RemoveChild(UI::pMenuBG);
        parent->RemoveChild(this);
    }
}

void MainMenu::Rate(bool fromPopup, bool yes) { MenuAds::Rate(fromPopup, yes); }
