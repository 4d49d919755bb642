// GameOverBox: the screen after every round. The score counts up over a
// full-screen backdrop, a new best gets fireworks, the mascot shows a haiku
// in the corner, and OK, share and (while skins can still be won) the free
// gift, free gold and win-a-prize offers wait.
//
// Panda: the mascot's portrait and message.
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/vector.h"
#include "graphics/effect.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "gameplay/gold_prize.h"
#include "gameplay/win_prize.h"
#include "shell/button.h"
#include "shell/gold_ui.h"
#include "shell/popup.h"
#include "shell/ui_element.h"

class VertexBuffer;

class Panda : public Effect {
public:
    enum State { STATE_NEW = 0, STATE_READY = 1, STATE_SHOWN = 2 };

    Panda();
    ~Panda() override {}

    void Initialize(VertexBuffer* vb);
    // Types above 5 do nothing; the point is not used.
    void Start(int deathType, const Vector3& point, float delay);
    void SetDamage(int d) { damage = d; }
    void SetOpacity(float o) { portrait.SetOpacity(o); }
    void ShowMsg(bool on) { showMessage = on; }
    void Simulate(float) override {}
    void Frame() override {}
    void RenderBG(Renderer& r);
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    float GetTime() const { return time; }
    bool IsMessageShown() const { return showMessage; }
    const CString<wchar_t>& GetMessageText() const { return messageText; }
    const Sprite& GetPortrait() const { return portrait; }

    // The portrait sheet of a death type, null above 5.
    static const char* PortraitSheet(int deathType);

private:
    Sprite backdrop;
    Sprite portrait;
    TextBox message;
    CString<wchar_t> messageText;
    int state;
    float time;
    int damage;
    bool showMessage;
};

class GameOverBox : public UIElement {
public:
    enum State { STATE_CLOSED = 1, STATE_STARTING = 2, STATE_ABOUT = 3, STATE_SHOWN = 5, STATE_CLOSING = 9 };
    enum Offer { OFFER_GIFT = 0, OFFER_REWARD = 1, OFFER_GOLD = 2, OFFER_PRIZE = 3, OFFER_COUNT = 4 };
    enum { kPrizeCost = 100 };

    GameOverBox();
    ~GameOverBox() override;
    GameOverBox(const GameOverBox&) = delete;
    GameOverBox& operator=(const GameOverBox&) = delete;

    void Initialize(VertexBuffer* vb);
    void Start(int deathType, float delay);
    void StartGameOver();
    void Open(UIElement* parent) override;
    void Close() override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;
    bool ProcessMessage(const InputMessage& m) override;

    int GetState() const { return state; }
    float GetShownScore() const { return shownScore; }
    int GetDeathType() const { return deathType; }
    bool IsOfferPending(int i) const { return offerPending[i]; }
    Button& GetOfferButton(int i) { return offerButtons[i]; }
    Button& GetOkButton() { return okButton; }
    Button& GetShareButton() { return shareButton; }
    Panda& GetPanda() { return panda; }
    GoldPrize& GetGoldPrize() { return goldPrize; }
    WinPrize_Brick& GetPrizeWidget() { return prizeWidget; }
    Popup& GetPopup() { return popup; }
    const TextBox& GetLabel() const { return label; }
    const TextBox& GetScore() const { return score; }
    const TextBox& GetPrevBest() const { return prevBest; }
    const CString<wchar_t>& GetLabelText() const { return labelText; }
    const CString<wchar_t>& GetCountdownText() const { return countdownText; }
    bool AreFireworksOn() const;

    // The score on display after one step: quick towards the score, never
    // past it.
    static float CountUp(float shown, float score, float dt);
    // The free-gift wait as the countdown shows it: whole minutes (at least
    // one) below an hour, else hours rounded up.
    static void FormatWait(int seconds, CString<wchar_t>& out);

    struct Parts;

private:
    void ShareScore();
    void PressPrize();
    void PressOffer(int i);
    void AddMainButtons();
    bool HasChild(const UIElement* e) const;

    GoldUI goldCounter;
    Panda panda;
    Sprite backdrop;
    WinPrize_Brick prizeWidget;
    Parts* parts;  // share preview and fireworks, owned
    TextBox title;
    TextBox score;
    TextBox label;
    TextBox best;
    TextBox prevBest;
    TextBox countdown;
    Button okButton;
    Button shareButton;
    Nox::Array<Button> offerButtons;
    Nox::Array<bool> offerPending;
    Popup popup;
    GoldPrize goldPrize;
    CString<wchar_t> text;
    CString<wchar_t> labelText;
    CString<wchar_t> countdownText;
    CString<wchar_t> scoreText;
    int deathType;
    int state;
    float time;
    float age;
    float shownScore;
    float alpha;
    int scoreShown;  // the number the score text holds
};
