// Teaching aids. TutorialMenu is the how-to-play panel the in-game screen
// opens on the first round of a mode; it holds the input focus until its OK
// button is pressed, so the round waits behind it. Tutorial is the board's
// overlay for a guided practice run: a dimmed backdrop, a character, tapping
// hands that follow the bricks and a numbered lesson text.
#pragma once

#include "foundation/vector.h"
#include "graphics/box9.h"
#include "graphics/render_node.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/button.h"
#include "shell/ui_element.h"

class VertexBuffer;

class TutorialMenu : public UIElement {
public:
    enum { STATE_CLOSED = 0, STATE_OPEN = 1, STATE_LEAVING = 10 };

    TutorialMenu();
    ~TutorialMenu() override {}

    void Render(Renderer& r) override;
    void Open(UIElement* parent) override;
    void Close() override;
    bool ProcessMessage(const InputMessage& msg) override;
    void Simulate(float dt) override;
    void Frame() override {}

    int GetState() const { return state; }
    float GetFade() const { return fade; }
    const Sprite& GetModePicture() const { return modePicture; }
    const TextBox& GetText() const { return text; }
    Box9& GetPanel() { return panel; }
    const Sprite& GetPicture() const { return picture; }
    Button& GetOkButton() { return okButton; }

private:
    UIElement* savedFocus;
    Box9 panel;
    Sprite modePicture, picture, blackVeil;
    TextBox text;
    Button okButton;
    int state;
    float clock;
    float fade;
};

class Tutorial : public RenderNode {
public:
    enum { STATE_IDLE = 1, STATE_SHOWING = 2, STATE_LEAVING = 3 };

    Tutorial();
    ~Tutorial() override {}

    void Initialize(VertexBuffer* vb);
    void Start(int lesson, float delay);
    void ShowText() { textShown = true; }
    void AddTap(const Vector<float, 3>& p);
    void SetTapPos(const Vector<float, 3>& p);
    void Stop();
    // Leaves at once with no hands shown (a tap during lesson 2).
    void Leave();
    void Simulate(float dt);
    void Frame() {}
    void Render(Renderer& r) override;

    bool IsActive() const { return active; }
    int GetLesson() const { return lesson; }
    int GetState() const { return state; }
    int GetTaps() const { return taps; }
    bool IsTextShown() const { return textShown; }
    float GetVeil() const { return veil; }
    float GetTextFade() const { return textFade; }
    const Sprite& GetLeftHand() const { return leftHand; }
    const Sprite& GetRightHand() const { return rightHand; }

private:
    bool active;
    Sprite backdrop;
    Sprite character;
    Sprite leftHand, rightHand;
    TextBox text;
    int lesson;
    int state;
    float clock;
    float handClock;
    int taps;
    float hold;
    float handOpacity;
    float characterLevel;
    float textFade;
    float veil;
    int handFrames[2];
    bool textShown;
};
