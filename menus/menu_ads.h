// The menu's ad and rate-prompt schedule, and the rate prompt itself. Both
// schedules count round time (the play timer), not wall time. The menu
// shows no ads of its own: the session start sets the ad level to 10.
#pragma once

#include "effects/menu_effects.h"
#include "graphics/box9.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/button.h"
#include "shell/save_records.h"
#include "shell/ui_element.h"

class Renderer;

namespace MenuAds {

enum { ANSWER_NONE = 0, ANSWER_NO = 5, ANSWER_RATE = 25 };
// Refusals above this stop the prompt; a yes sets them to kRated.
enum { kMaxRefusals = 2, kRated = 10 };
enum { kMinRounds = 5 };

// Rounds played in all modes (the six round counters).
int TotalRounds(const StatData& stats);
// The prompt may open: due by round time, not refused too often, nothing
// holding the focus, no ad shown at this opening and five rounds played.
bool IsRateDue(const UserData& user, double playTime, int totalRounds, bool focusHeld, bool adShown);

struct Opening {
    bool adShown;     // the cross-promotion showed
    bool ratePrompt;  // the caller opens the rate prompt
};
// The decisions at every menu opening: fetch the rewarded placements, show
// the cross-promotion once per session when ready, decide the rate prompt,
// move the session menu state on; stores and saves the record.
Opening OnMenuOpened(bool focusHeld);

// The player's answer, from the prompt or from the menu's rate button:
// logs it, opens the store page on yes, schedules the next ask on no.
void Rate(bool fromPopup, bool yes);

}  // namespace MenuAds

// The dialog asking the player to rate the game.
class RatePopup : public UIElement {
public:
    enum { RATE_CLOSED = 0, RATE_FADE_IN = 1, RATE_SHOWN = 2, RATE_FADE_OUT = 10 };
    static constexpr float kFadeTime = 0.2f;

    RatePopup();
    ~RatePopup() override {}

    void Open(UIElement* parent) override;
    void Close() override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;
    bool ProcessMessage(const InputMessage& m) override;

    int GetButtonPressed() const { return pressed; }
    void ResetInput() { pressed = MenuAds::ANSWER_NONE; }
    int GetState() const { return state; }
    float GetFade() const { return fade; }
    Button& GetRateButton() { return rateButton; }
    Button& GetNoButton() { return noButton; }
    Box9& GetPanel() { return panel; }
    const Sprite& GetMascot() const { return mascot; }
    const TextBox& GetTitle() const { return title; }
    const TextBox& GetDescription() const { return desc; }

private:
    UIElement* lastFocus;
    Box9 panel;
    LogoRays rays;
    Sprite dim;
    Sprite mascot;
    TextBox title;
    TextBox desc;
    Button rateButton;
    Button noButton;
    int state;
    float clock;
    float clock2;
    float fade;
    int pressed;
};
