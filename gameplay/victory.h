// Victory: shown when an Arcade round clears all ten waves. A sun fades in
// over the board, light streaks shoot out of a dialog box with the victory
// message, and share and OK buttons wait at the bottom. A player who owns
// the Arcade unlock brick gets a 25-gold prize first. The share pictures are
// captured before the buttons go live.
#pragma once

#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "gameplay/gold_prize.h"
#include "shell/button.h"
#include "shell/ui_element.h"

class VertexBuffer;

class Victory : public UIElement {
public:
    enum State {
        STATE_NEW = 0,
        STATE_CLOSED = 1,
        STATE_FADE_IN = 2,
        STATE_PRIZE = 3,
        STATE_SHOWN = 4,
        STATE_FADE_OUT = 10,
    };
    enum { kStreaks = 80, kPrizeGold = 25, kPrizeMaterial = 35 };

    Victory();
    ~Victory() override;
    Victory(const Victory&) = delete;
    Victory& operator=(const Victory&) = delete;

    void Initialize(VertexBuffer* vb);
    void Open(UIElement* parent) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;
    bool ProcessMessage(const InputMessage& m) override;

    int GetState() const { return state; }
    float GetTime() const { return time; }
    float GetAlpha() const { return alpha; }
    int GetActiveStreakCount() const;
    int GetCaptureCount() const { return captures; }
    GoldPrize& GetPrize() { return prize; }
    Button& GetShareButton() { return shareButton; }
    Button& GetOkButton() { return okButton; }

    // The skin the prize needs: the first of the Arcade material that is
    // unlocked, else -1.
    static int FindPrizeSkin();

    struct Parts;

private:
    void EmitStreaks(float dt);
    void CaptureShare();

    Parts* parts;  // the streak pool, owned
    GoldPrize prize;
    Sprite sun;
    Sprite dialog;
    TextBox titleText;
    TextBox messageText;
    Button shareButton;
    Button okButton;
    int state;
    float time;
    float streakCarry;
    float alpha;
    int captures;
};
