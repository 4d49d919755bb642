/*
 * Runs the main menu together with its backdrop and a GameUI under one plain root element, and
 * follows taps to their results. A tap is made by marking a button as pressed and sending the menu
 * an up message; work that has to wait, such as a sign-in or a prompt's answer, is picked up by a
 * later Frame(). Results are read from the element tree, from the save state and from the recorded
 * sound, Java and service calls. The UI pointers, the service kit and the skin table are shared
 * state that has to be in place before the menu opens.
 */
#include "menus/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/xml_parser.h"
#include "gameplay/game_ui.h"
#include "menus/menu_background.h"
#include "shell/game_data.h"
#include "shell/game_strings.h"
#include "shell/play_services.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/recording_kit.h"

namespace {

// Seconds in one simulation step, 80 steps to the second.
const float kStep = 0.0125f;
// The values are those of GetMode() and of the stored gameMode, and they index StatData::rounds.
enum { ARCADE = 0, TIMED = 1, ENDLESS = 2 };

struct MainMenuTest : test::MenuFixture {
    test::RecordingKit kit;
    UIElement root;
    MenuBackground backdrop;
    MainMenu menu;
    GameUI game;

    void SetUp() override {
        test::MenuFixture::SetUp();
        // Opening the menu fetches the reward ads, so the Java side needs this method.
        java.Record("FetchAd", "(ILjava/lang/String;)V");
        playservices::SetKit(&kit);
        // The tests use the skin table from the source tree, so skin numbers and materials are
        // those of the game's own settings.
        LoadSkinTable();
        UI::pMenuBG = &backdrop;
        UI::pMenuUI = &menu;
        UI::pGameUI = &game;
        GameStrings* strings = GameStrings::GetInstance();
        strings->Set(L"MoreGames_Google_Market", L"market://more");
        strings->Set(L"MoreGames_Google_Web", L"https://more");
        // The key is matched as spelled here; with another spelling the social button would not
        // find this link.
        strings->Set(L"Faceboook_URL", L"https://social");
        backdrop.Open(&root);
    }
    void TearDown() override {
        // The elements are members of this fixture, so they are taken out of the tree while they
        // all still exist.
        root.RemoveChildren();
        UI::pMenuBG = nullptr;
        UI::pMenuUI = nullptr;
        UI::pGameUI = nullptr;
        QelGameCenter::Destroy();
        playservices::SetKit(nullptr);
        test::MenuFixture::TearDown();
    }
    // Returns void because the ASSERT macros need it. A failure here ends the loading but not
    // SetUp().
    static void LoadSkinTable() {
        Nox::Array<uint8_t> bytes;
        ASSERT_TRUE(Nox::ReadWholeFile(BRICKFALL_SOURCE_DIR "/assets/xml/settings.xml", bytes));
        // The table is plain ASCII: each byte widens to its character.
        std::wstring wide(bytes.data, bytes.data + bytes.Count());
        XMLParser settings{CString<wchar_t>(wide.c_str())};
        GameData::GetInstance()->InitSettings(settings, XMLParser());
        // Later tests address skins 4 and 9 directly and search for a material, so a short or
        // empty table must show up here.
        ASSERT_GT(GameData::GetInstance()->GetSkinCount(), 40);
    }
    void SetRounds(int arcade, int bestWave) {
        // The statistics are copied out, changed and set back as a whole, which keeps the other
        // counters.
        SaveState* save = SaveState::GetInstance();
        StatData stats = save->GetStatData();
        stats.rounds[ARCADE] = arcade;
        stats.bestWave = bestWave;
        save->SetStatData(stats);
    }
    // Finds a button by its mode, since the menu adds them in another order than the enum. Without
    // a match it returns the first button, because a reference has to refer to something; the
    // opening test checks that all three modes are there.
    ModeButton& Mode(int mode) {
        for (int i = 0; i < menu.GetModeButtonCount(); ++i)
            if (menu.GetModeButton(i).GetMode() == mode) return menu.GetModeButton(i);
        return menu.GetModeButton(0);
    }
    // Same search by type, with the same fallback to the first button.
    Button& Bottom(ButtonType type) {
        for (int i = 0; i < menu.GetBottomButtonCount(); ++i)
            if (menu.GetBottomButton(i).GetButtonType() == type) return menu.GetBottomButton(i);
        return menu.GetBottomButton(0);
    }
    // A finished tap on the button, then the menu's own handling.
    bool Release(Button& b) {
        b.SetButtonPressed(b.GetButtonType());
        InputMessage up = {INPUT_UP, 0, 0, 0};
        return menu.ProcessMessage(up);
    }
    // Only marks the button; the caller sends the up message itself.
    static bool Released(ModeButton& b) {
        b.GetButton().SetButtonPressed(BUTTON_ANY);
        return true;
    }
};

TEST_F(MainMenuTest, OpeningBuildsTheScreenOverTheBackdrop) {
    NoxSound::ClearCallRecords();
    menu.Open(&root);
    EXPECT_EQ(backdrop.GetState(), MENUBG_MENU);
    ASSERT_EQ(root.GetChildCount(), 2);
    // The backdrop has to come before the menu among the children, so that the menu lies over it.
    EXPECT_EQ(root.GetChild(0), &backdrop);
    EXPECT_EQ(root.GetChild(1), &menu);
    ASSERT_EQ(menu.GetModeButtonCount(), 3);
    EXPECT_EQ(menu.GetModeButton(0).GetMode(), ENDLESS);  // added Endless, Arcade, Timed
    EXPECT_EQ(menu.GetModeButton(1).GetMode(), ARCADE);
    EXPECT_EQ(menu.GetModeButton(2).GetMode(), TIMED);
    EXPECT_EQ(Mode(ENDLESS).GetPos(), Vector3(0.0f, 512.0f - 372.0f, 0.0f));
    EXPECT_EQ(Mode(ARCADE).GetPos(), Vector3(-150.0f, 512.0f - 252.0f, 0.0f));
    ASSERT_EQ(menu.GetBottomButtonCount(), 4);
    EXPECT_TRUE(menu.HasElement(&menu.GetBrickList()));
    EXPECT_FALSE(menu.GetConnectIndicator().IsShown());
    std::vector<uint32_t> posted = Posted();
    // Counted over the whole list, since only the last post has a fixed place.
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 0xD70363F5u), 3);  // each mode button
    EXPECT_EQ(posted.back(), 0x28826F61u);
    EXPECT_EQ(SaveState::GetInstance()->GetUserData().sessionMenuState, 1);
}

TEST_F(MainMenuTest, AFreshPlayerCanOnlyStartEndless) {
    menu.Open(&root);
    menu.FrameAll();
    // Frame 1 is the locked look and frame 0 the normal one.
    EXPECT_EQ(Mode(ARCADE).GetButton().GetFrame(), 1);
    EXPECT_EQ(Mode(TIMED).GetButton().GetFrame(), 1);
    EXPECT_EQ(Mode(ENDLESS).GetButton().GetFrame(), 0);

    InputMessage up = {INPUT_UP, 0, 0, 0};
    Released(Mode(ARCADE));
    EXPECT_TRUE(menu.ProcessMessage(up));  // taken, but nothing starts
    EXPECT_TRUE(root.HasElement(&menu));
    // The press is used up although nothing started, so the next up message does not find it
    // again.
    EXPECT_EQ(Mode(ARCADE).GetButtonPressed(), 0);
    Released(Mode(TIMED));
    EXPECT_TRUE(menu.ProcessMessage(up));
    EXPECT_TRUE(root.HasElement(&menu));

    Released(Mode(ENDLESS));
    EXPECT_TRUE(menu.ProcessMessage(up));
    // Starting a round takes both the menu and the backdrop out of the root and puts the game
    // there.
    EXPECT_FALSE(root.HasElement(&menu));
    EXPECT_FALSE(root.HasElement(&backdrop));
    EXPECT_EQ(game.GetParent(), &root);
    UserData user = SaveState::GetInstance()->GetUserData();
    EXPECT_EQ(user.gameMode, ENDLESS);
    EXPECT_EQ(user.playCount, 1);
    EXPECT_NE(user.flags & UserFlag::FirstRoundStartEndless, 0u);
    std::vector<std::string> events = Events();
    std::vector<std::string> rounds;
    for (const std::string& e : events)
        if (e.find("RoundStart") != std::string::npos) rounds.push_back(e);
    EXPECT_EQ(rounds, (std::vector<std::string>{"RoundStart", "RoundStart_Endless", "FirstRoundStart_Endless"}));
    EXPECT_EQ(Param("RoundStart", "GameMode"), "2");  // the round that starts

    // After a round the locked look goes and every mode starts.
    root.RemoveChild(&game);
    // One round in Arcade is enough to open Timed as well. Wave 3 stays below the ten that would
    // unlock a brick.
    SetRounds(1, 3);
    menu.Open(&root);
    menu.FrameAll();
    EXPECT_EQ(Mode(ARCADE).GetButton().GetFrame(), 0);
    Released(Mode(TIMED));
    EXPECT_TRUE(menu.ProcessMessage(up));
    EXPECT_EQ(SaveState::GetInstance()->GetUserData().gameMode, TIMED);
}

TEST_F(MainMenuTest, WaveTenInArcadeUnlocksTheArcadeBrickWithItsReveal) {
    GameData* data = GameData::GetInstance();
    int ninja = -1;
    for (int i = 0; i < data->GetSkinCount(); ++i)
        if (data->GetSkin(i).material == 35) ninja = i;
    // Guards the calls below against the index -1.
    ASSERT_GE(ninja, 0);
    SaveState* save = SaveState::GetInstance();
    ASSERT_TRUE(save->IsLocked(ninja));

    // Wave nine is one short of the limit, which pins the unlock to ten and above.
    SetRounds(2, 9);  // not far enough yet
    menu.Open(&root);
    EXPECT_TRUE(save->IsLocked(ninja));
    EXPECT_FALSE(menu.HasElement(&menu.GetBrickUnlock()));

    SetRounds(2, 10);
    // The menu is still in the root from the first opening; opening it again repeats the unlock
    // check with the new statistics.
    menu.Open(&root);
    EXPECT_FALSE(save->IsLocked(ninja));
    EXPECT_EQ(save->GetUnlockSource(ninja), BRICK_SOURCE_ARCADE);
    // The new brick becomes both the selected skin and the one in focus.
    EXPECT_EQ(save->GetUserData().selectedSkin, ninja);
    EXPECT_EQ(save->GetUserData().focusSkin, ninja);
    EXPECT_TRUE(menu.HasElement(&menu.GetBrickUnlock()));
}

TEST_F(MainMenuTest, SoundButtonFlipsBothSwitchesAndItsFrame) {
    menu.Open(&root);
    NoxSound::ClearCallRecords();
    EXPECT_FALSE(Release(Bottom(BUTTON_SOUND)));  // processing goes on
    UserData user = SaveState::GetInstance()->GetUserData();
    EXPECT_EQ(user.audioFlags[0], 0);
    EXPECT_EQ(user.audioFlags[1], 0);
    // One post for each switch, the first switch before the second. Turning them on again posts a
    // different pair.
    EXPECT_EQ(Posted(), (std::vector<uint32_t>{0x9F4ECA07u, 0x8A13F4BFu}));
    // The button's picture follows the switches only at the next Frame().
    menu.Frame();
    EXPECT_EQ(Bottom(BUTTON_SOUND).GetFrame(), 1);

    NoxSound::ClearCallRecords();
    Release(Bottom(BUTTON_SOUND));
    EXPECT_EQ(SaveState::GetInstance()->GetUserData().audioFlags[0], 1);
    EXPECT_EQ(Posted(), (std::vector<uint32_t>{0x982806E0u, 0xBE259190u}));
    menu.Frame();
    EXPECT_EQ(Bottom(BUTTON_SOUND).GetFrame(), 0);
    // The switch reached the save file.
    SaveState::GetInstance()->Reset();
    LoadGameData();
    EXPECT_EQ(SaveState::GetInstance()->GetUserData().audioFlags[1], 1);
}

TEST_F(MainMenuTest, LeaderboardsWaitForSignInWithTheSpinner) {
    menu.Open(&root);
    // Take() empties the recorded list, so the next one holds only what the tap caused.
    kit.Take();
    EXPECT_TRUE(Release(Bottom(BUTTON_LEADERBOARD)));
    EXPECT_EQ(kit.Take(), (std::vector<std::string>{"sign in"}));
    EXPECT_TRUE(menu.IsLeaderboardPending());
    EXPECT_TRUE(menu.GetConnectIndicator().IsShown());
    EXPECT_EQ(menu.GetConnectIndicator().GetIcon().GetPipCount(), 4);
    menu.Frame();
    EXPECT_TRUE(kit.Take().empty());  // still signing in

    // Setting this flag stands for a finished sign-in. The menu polls it in Frame(), then shows
    // the leaderboards and drops both the pending mark and the spinner.
    kit.signedIn = true;
    menu.Frame();
    EXPECT_EQ(kit.Take(), (std::vector<std::string>{"show leaderboards"}));
    EXPECT_FALSE(menu.IsLeaderboardPending());
    EXPECT_FALSE(menu.GetConnectIndicator().IsShown());

    // Signed in, the button shows them at once.
    Release(Bottom(BUTTON_LEADERBOARD));
    EXPECT_EQ(kit.Take(), (std::vector<std::string>{"show leaderboards"}));
}

TEST_F(MainMenuTest, LinksOpenTheStoreOrTheWebPage) {
    std::vector<std::string> urls;
    // Plays a device without a store: links beginning with "market:" are refused and all others
    // open. The link is noted before the answer, so refused ones are in the list too.
    java.Respond("OpenURL", "(Ljava/lang/String;)Z", [&urls](const test::JavaCallRecord& c) {
        urls.push_back(c.args[0]);
        return host::JavaValue::Bool(c.args[0].compare(0, 7, "market:") != 0);
    });
    menu.Open(&root);
    java.Clear();
    EXPECT_FALSE(Release(menu.GetMoreGamesButton()));
    EXPECT_TRUE(Release(Bottom(BUTTON_SOCIAL)));
    EXPECT_TRUE(Release(Bottom(BUTTON_RATE)));
    // Three taps give five links. More Games and Rate each try the store and then fall back to the
    // web page, while the social link goes straight to the web.
    EXPECT_EQ(urls, (std::vector<std::string>{"market://more", "https://more", "https://social",
                                             "market://details?id=example.brickfall",
                                             "https://brickfall.example/rate"}));
    std::vector<std::string> events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Button_MoreGames"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "Button_Rate_Main"), events.end());
    // Rating leaves 10 here, well past the three refusals at which the prompt stops asking.
    EXPECT_EQ(SaveState::GetInstance()->GetUserData().rateRefusals, 0 + 10);
}

TEST_F(MainMenuTest, ThePromptsAnswerIsTakenOnceByTheMenu) {
    SaveState* save = SaveState::GetInstance();
    StatData stats = save->GetStatData();
    stats.rounds[ENDLESS] = 5;
    save->SetStatData(stats);
    save->SetTimer(TIMER_PLAY, 2000.0);  // past the first ask at 600 s
    menu.Open(&root);
    RatePopup& prompt = menu.GetRatePopup();
    ASSERT_TRUE(menu.HasElement(&prompt));  // five rounds and the time: it asks
    EXPECT_EQ(root.GetInputFocus(), &prompt);
    // 20 steps of 0.0125 s let a quarter of a second pass before the answer.
    for (int i = 0; i < 20; ++i) prompt.Simulate(kStep);
    prompt.GetNoButton().SetButtonPressed(BUTTON_ANY);
    InputMessage up = {INPUT_UP, 0, 0, 0};
    // The prompt takes the tap itself. The menu learns of the answer in its next Frame().
    EXPECT_TRUE(prompt.ProcessMessage(up));
    java.Clear();
    menu.Frame();
    // The second Frame() must find no answer left; otherwise the event and the refusal would be
    // counted twice.
    menu.Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"Button_RateCancel_Popup"}));
    EXPECT_EQ(save->GetUserData().rateRefusals, 1);
    // With one refusal the wait is 900 * 1 + 300 = 1200 s of play time.
    EXPECT_EQ(save->GetUserData().nextRateTime, 2000u + 1200u);
    // Opened again while the prompt still fades: it goes, and takes its focus
    // with it; nor does it ask again so soon.
    menu.Open(&root);
    EXPECT_FALSE(menu.HasElement(&prompt));
    EXPECT_EQ(root.GetInputFocus(), nullptr);
}

TEST_F(MainMenuTest, TheRandomCrateDrawsEachUnlockedSkinAlike) {
    SaveState* save = SaveState::GetInstance();
    // Exactly three skins owned: the base brick and two more.
    for (int i = 1; i < GameData::GetInstance()->GetSkinCount(); ++i) save->Lock(i);
    save->Unlock(4, BRICK_SOURCE_PRIZE);
    save->Unlock(9, BRICK_SOURCE_PRIZE);
    int counts[3] = {0, 0, 0};
    const int plays = 600;
    for (int n = 0; n < plays; ++n) {
        UserData user = save->GetUserData();
        user.focusSkin = -1;  // the carousel centres the crate
        save->SetUserData(user);
        root.RemoveChild(&game);
        menu.Open(&root);
        // -1 means that the crate is centred and no skin is picked yet, so Play() has to draw one.
        ASSERT_EQ(menu.PickSkin(), -1);
        menu.Play(ENDLESS);
        ASSERT_EQ(game.GetParent(), &root);
        int skin = save->GetUserData().selectedSkin;
        // Must come before the count, which puts every skin other than 0 and 4 into the last slot.
        ASSERT_TRUE(skin == 0 || skin == 4 || skin == 9) << skin;
        counts[skin == 0 ? 0 : (skin == 4 ? 1 : 2)] += 1;
    }
    // Each skin is expected 600 / 3 = 200 times. One standard deviation is sqrt(600 * 1/3 * 2/3),
    // about 11.5, so the limits are 140 and 260.
    for (int c : counts) EXPECT_NEAR(c, plays / 3, 60);  // about 5 standard deviations
}

}  // namespace
