// GoldPrize: the modal popup that hands out gold. The screen darkens, a heap
// of bars drops in, the amount counts up and a collect button sends the bars
// flying. Three kinds: a free gift rolled from the gift table, a reward
// video (pays only when the ad service confirms it) and a fixed reward.
// The gold is granted and saved before the bars fall.
//
// WinPrize_Gold: a small pile of gold bars on a dark disc with a free-gift
// button that sends the bars one by one to the gold counter.
#pragma once

#include "foundation/cstring.h"
#include "foundation/vector.h"
#include "graphics/mesh.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/button.h"
#include "shell/ui_element.h"

class ITexture;
class IRNG;

#include "graphics/animation_data.h"
class ModelResource;
struct BrickSkin;
struct SkinData;

// The model's picture, also when its sheet was made after the model.
AnimationData ModelPicture(const ModelResource& model);
// Gives `skin` the small preview brick of a skin ("smallbrick<index>", made by
// the loading screen) with the skin's material and lighting; no model when the
// preview is missing.
void SetPreviewSkin(const SkinData& s, BrickSkin& skin);
// The point light of the lit shaders: position in view space, colours as
// 0xRRGGBB, full strength up to nearRange and none beyond farRange.
void SetLights(Renderer& r, const Vector3& viewPos, unsigned ambient, unsigned diffuse, float nearRange,
               float farRange);

// A sheet of two frames stacked vertically: the frame is the top half.
void SplitTwoFrames(AnimationData& anim);

// The screen seen from four times as far, for the small share picture.
Nox::Transform ShareIconProjection(int width, int height);

// One bar of the heap: where it lands and when it starts to fall.
struct GoldSlot {
    Vector3 pos;
    float delay;  // 0..1, fraction of the drop
};

class GoldPrize : public UIElement {
public:
    enum Mode { MODE_FREE = 0, MODE_VIDEO = 1, MODE_REWARD = 2 };
    enum State {
        STATE_NEW = 0,
        STATE_CLOSED = 1,
        STATE_GRANTING = 2,
        STATE_VIDEO = 3,
        STATE_DROPPING = 4,
        STATE_COUNTING = 5,
        STATE_FADING = 6,
    };
    enum { kBars = 48 };

    GoldPrize();
    ~GoldPrize() override;
    GoldPrize(const GoldPrize&) = delete;
    GoldPrize& operator=(const GoldPrize&) = delete;

    void Initialize();
    // Each initialises and sets the mode and amount; StartFree returns the
    // rolled amount.
    int StartFree();
    void StartAd();
    void StartReward(int n);

    void Open(UIElement* parent) override;
    void Close() override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;
    bool ProcessMessage(const InputMessage& m) override;

    // The game-over box and the victory screen set these after Initialize.
    void SetMode(int m) { mode = m; }
    void SetAmount(int n) { amount = n; }

    int GetMode() const { return mode; }
    int GetAmount() const { return amount; }
    int GetState() const { return state; }
    float GetTime() const { return time; }
    float GetFade() const { return fade; }
    int GetTarget() const { return target; }
    float GetShown() const { return shown; }
    int GetShakeCount() const { return shakeCount; }
    int GetActiveBarCount() const;
    Button& GetCollectButton() { return collectButton; }

    // The slots of the bar heap on the current screen bounds, at most
    // count; rng decides the runs of the middle column. Returns the slots
    // filled, never more than amount.
    static int LayoutBars(int amount, int mode, IRNG& rng, GoldSlot* out, int count);
    // Bar scale and row count of the heap on the current screen bounds.
    static float BarScale();
    static int BarRows();
    // The gift index StartFree rolls for a gift count.
    static int GiftIndex(int giftCount, int tableSize);

    struct Gold;
    struct Parts;

private:
    void Grant();
    void ClaimVideo();
    void InitBars();
    void StopBars();
    void DropBars();
    void CollectBars();
    void FlyAway(Gold& bar);
    void SimulateBars(float dt);
    void FrameBars();
    void RenderBars(Renderer& r);

    UIElement* previousFocus;
    ITexture* normalTex;
    Sprite veil;
    Parts* parts;  // the bar pool, owned
    TextBox numberText;
    Button collectButton;
    CString<wchar_t> numberString;
    int amount;
    int mode;
    int state;
    float time;
    float fade;
    int target;
    float shown;
    int shakeCount;
    int numberShown;  // the number numberText holds
};

class WinPrize_Gold : public UIElement {
public:
    enum { kBars = 48, kPileBars = 26 };
    enum State { STATE_CLOSED = 1, STATE_SHOWN = 2, STATE_COLLECTING = 3 };

    WinPrize_Gold();
    ~WinPrize_Gold() override;
    WinPrize_Gold(const WinPrize_Gold&) = delete;
    WinPrize_Gold& operator=(const WinPrize_Gold&) = delete;

    void Initialize();
    void Open(UIElement* parent) override;
    void Close() override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;
    bool ProcessMessage(const InputMessage& m) override;
    ButtonType GetButtonPressed() const { return 0; }
    void ResetInput() {}

    int GetState() const { return state; }
    int GetActiveBarCount() const;
    int GetActiveGrabCount() const;
    Button& GetButton() { return button; }

    struct Gold;
    struct Parts;

private:
    void BuildPile();
    void SendBars();

    Parts* parts;  // bars, grabs and the disc, owned
    Button button;
    int state;
    float time;
};
