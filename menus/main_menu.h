// MainMenu: the screen between rounds: the three mode buttons, the skin
// carousel, the gold counter, the bottom row (leaderboards, rate, social
// page, sound), the more-games button, the connect indicator, the rate
// prompt and the unlock reveal. Choosing a mode starts a round with the skin
// in the carousel's centre.
#pragma once

#include "foundation/array.h"
#include "foundation/vector.h"
#include "menus/brick_list.h"
#include "menus/brick_unlock.h"
#include "menus/connect_indicator.h"
#include "menus/menu_ads.h"
#include "menus/mission_ui.h"
#include "shell/button.h"
#include "shell/gold_ui.h"
#include "shell/popup.h"
#include "shell/ui_element.h"

class VertexBuffer;

// Button types of the bottom row beyond the shell's.
enum { BUTTON_LEADERBOARD = 23, BUTTON_RATE = 25, BUTTON_SOCIAL = 28 };

// One of the three big play buttons.
class ModeButton : public UIElement {
public:
    ModeButton();
    ~ModeButton() override {}

    void Initialize(int mode);
    void Open(UIElement* parent) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;
    bool ProcessMessage(const InputMessage& m) override;

    bool HasFocus() const { return button.HasFocus(); }
    ButtonType GetButtonType() const { return button.GetButtonType(); }
    ButtonType GetButtonPressed() const { return button.GetButtonPressed(); }
    ButtonType GetButtonReleased() const { return button.GetButtonReleased(); }
    void ResetInput() { button.ResetInput(); }
    void SetPos(const Vector3& p);
    const Vector3& GetPos() const { return pos; }
    int GetMode() const { return mode; }
    Button& GetButton() { return button; }

private:
    Button button;
    Vector3 pos;
    int enabled;
    float clock;
    int mode;  // GameMode
};

class MainMenu : public UIElement {
public:
    MainMenu();
    ~MainMenu() override {}

    void Open(UIElement* parent) override;
    void Initialize();
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer&) override {}
    bool ProcessMessage(const InputMessage& m) override;

    // Starts a round of the mode (GameMode) with the carousel's skin.
    void Play(int mode);
    void Rate(bool fromPopup, bool yes);

    // Whether Arcade and Timed can be played: a round was played before.
    static bool ModesUnlocked();
    // The skin the next round is played with, -1 for a random unlocked one.
    int PickSkin() const;

    GameCenter& GetConnectIndicator() { return gameCenter; }
    RatePopup& GetRatePopup() { return ratePopup; }
    BrickList& GetBrickList() { return brickList; }
    BrickUnlock& GetBrickUnlock() { return brickUnlock; }
    ModeButton& GetModeButton(int i) { return modeButtons[i]; }
    int GetModeButtonCount() const { return modeButtons.Count(); }
    Button& GetBottomButton(int i) { return bottomButtons[i]; }
    int GetBottomButtonCount() const { return bottomButtons.Count(); }
    Button& GetMoreGamesButton() { return moreGames; }
    bool IsLeaderboardPending() const { return leaderboardPending; }

private:
    void UnlockArcadeSkins();
    void LayoutButtons();
    void ShowLeaderboards();

    GameCenter gameCenter;
    Popup popup;
    BrickUnlock brickUnlock;
    RatePopup ratePopup;
    GoldUI goldUI;
    MissionUI missionUI;  // never opened from here
    BrickList brickList;
    Nox::Array<ModeButton> modeButtons;
    Nox::Array<Button> bottomButtons;
    Button moreGames;
    Vector3 minPos;
    Vector3 maxPos;
    float clock;
    float clock2;
    bool adShowing;
    bool leaderboardPending;
    VertexBuffer* vb;
};
