// Revive: the continue offer after a lost Arcade round. A heart flies from
// the hearts badge to the middle of the screen, the screen dims and the
// player may spend a heart (or, with none left, watch a reward video) or
// decline. The board opens it and watches `accepted` and the input focus.
#pragma once

#include "effects/brick_skin.h"
#include "effects/brick_smash.h"
#include "foundation/cstring.h"
#include "foundation/vector.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/button.h"
#include "shell/popup.h"
#include "shell/ui_element.h"

class Revive : public UIElement {
public:
    enum {
        STATE_CLOSED = 1,
        STATE_FLY_IN = 2,
        STATE_OFFER = 3,
        STATE_ACCEPTED = 4,
        STATE_VIDEO = 5,
        STATE_SHAKE = 8,
        STATE_FADE = 10,
    };

    Revive();
    ~Revive() override;

    void Initialize();
    void Open(UIElement* parent) override;
    bool ProcessMessage(const InputMessage& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;

    // The player continued; the board reads it while the offer is open.
    bool IsAccepted() const { return accepted; }
    int GetState() const { return state; }
    float GetTime() const { return time; }
    int GetHearts() const { return hearts; }
    float GetDim() const { return dim; }
    const Vector<float, 3>& GetHeartPos() const { return heartPos; }
    Button& GetWatchButton() { return watchButton; }
    Button& GetHeartButton() { return heartButton; }
    Button& GetNoButton() { return noButton; }
    Popup& GetPopup() { return popup; }
    const TextBox& GetCount() const { return count; }
    const BrickSmash& GetHeartSmash() const { return heartSmash; }

    bool accepted;

private:
    Revive(const Revive&) = delete;
    Revive& operator=(const Revive&) = delete;

    void RemoveButtons();
    void SpendHeart();
    void ClaimVideo();
    void ShakeHeart();
    void FadeAway();
    void UpdateCount();

    UIElement* previousFocus;
    Sprite shade;
    Sprite sign;
    BrickMesh heart;
    BrickSmash heartSmash;
    Button watchButton;
    Button heartButton;
    Button noButton;
    Popup popup;
    TextBox title;
    TextBox count;
    CString<wchar_t> countText;
    Vector<float, 3> heartPos;
    Nox::Transform heartTransform;
    int state;
    float time;
    float age;
    float dim;
    int hearts;
    int shownCount;  // the hearts the count text holds
};
