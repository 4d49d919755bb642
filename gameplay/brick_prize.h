// BrickPrize: the claw machine. The player pays 100 gold, the claw drives
// over a crate, grabs it, drops it in front of the machine, the crate bursts
// and shows the won skin. The skin is unlocked, selected and saved at once.
// It draws inside the menu backdrop, which it empties for the purpose.
#pragma once

#include "foundation/array.h"
#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/effect.h"
#include "graphics/mesh.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"
#include "graphics/text_box.h"
#include "shell/alert_button.h"
#include "shell/button.h"
#include "shell/gold_ui.h"
#include "shell/ui_element.h"

class IRNG;
struct SkinData;
class VertexBuffer;

// Size of the glass machine; the claw drops 1.5 times this.
extern float gMachineSize;

// The menu backdrop lives in the layer above; the root fills these in so the
// claw machine can borrow it. Unset, the screen opens straight in its parent.
struct ClawBackdrop {
    UIElement* element;
    void (*startEmpty)(UIElement* backdrop);
    void (*close)(UIElement* backdrop);
};
extern ClawBackdrop gClawBackdrop;

class BrickPrize : public UIElement {
public:
    enum State {
        STATE_CLOSED = 1,
        STATE_WAITING = 2,
        STATE_PAYING = 3,
        STATE_CARRYING = 4,
        STATE_SHAKING = 5,
        STATE_UNLOCKING = 6,
        STATE_SHOWN = 7,
        STATE_AGAIN = 8,
        STATE_CLOSING = 10,
    };
    enum { kPrizeCost = 100, kMaxCrates = 48, kSlivers = 4 };

    class Claw : public Effect {
    public:
        enum State { CLAW_NONE = 0, CLAW_HOVER = 1, CLAW_DROP = 2, CLAW_GRIP = 3, CLAW_LIFT = 4, CLAW_RETURN = 5,
                     CLAW_RELEASE = 6 };

        Claw();
        void Initialize(VertexBuffer* vb, const Vector3& home);
        void SetCrateTransform(const Nox::Transform& t);
        void Start(float delay);
        void Simulate(float dt) override;
        void Frame() override {}
        void Render(Renderer& r) override;

        int GetState() const { return clawState; }
        float GetStateTime() const { return stateTime; }
        float GetJaw() const { return jaw; }
        const Vector3& GetPoint() const { return point; }
        const Vector3& GetTarget() const { return targetPoint; }
        float GetMoveDuration() const { return moveDuration; }
        float GetHeight() const { return height; }
        // The move towards the target is done.
        bool IsMoveDone() const { return moveTime >= moveDuration; }
        const Nox::Transform& GetCrateTransform() const { return crate; }

        bool IsHidden() const { return hidden; }

    private:
        void Hover(float dt);

        Nox::Mesh jawLeft, jawRight, pin, wire;
        Nox::Transform crate;     // the carried crate
        Nox::Transform crateSet;  // as SetCrateTransform gave it
        Vector3 home;
        Vector3 point, startPoint, targetPoint;
        float height;  // above the point
        float jaw;
        float heading, startHeading, headingOffset;
        int clawState;
        float stateTime;
        float moveTime;
        float moveDuration;
        float dropDepth;
        bool hidden;  // after the release, until the next Initialize
    };

    BrickPrize();
    ~BrickPrize() override;
    BrickPrize(const BrickPrize&) = delete;
    BrickPrize& operator=(const BrickPrize&) = delete;

    void Initialize();
    void Open(UIElement* parent) override;
    void Start();
    void Close() override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;
    bool ProcessMessage(const InputMessage& m) override;
    void CaptureUnlock();

    int GetState() const { return state; }
    int GetPrize() const { return prize; }
    int GetTarget() const { return target; }
    int GetCrateCount() const { return crates.Count(); }
    const Nox::Mesh& GetCrate(int i) const { return crates[i]; }
    const Nox::Mesh& GetMachine() const { return machine; }
    const Nox::Array<int>& GetTargets() const { return targets; }
    bool IsCaptured() const { return captured; }
    bool IsThumbnailShown() const { return thumbnailShown; }
    int GetCaptureCount() const { return captureCount; }
    float GetShake() const { return shake; }
    const Claw& GetClaw() const { return claw; }
    Button& GetWinButton() { return winButton; }
    Button& GetOkayButton() { return okayButton; }
    Button& GetBackButton() { return backButton; }
    Button& GetShareButton() { return shareButton; }
    AlertButton& GetAgainButton() { return againButton; }
    const TextBox& GetNameText() const { return nameText; }
    const TextBox& GetUnlockedText() const { return unlockedText; }
    const Vector3& GetMachinePos() const { return machinePos; }
    float GetFlashOpacity() const { return flashOpacity; }
    const Surface& GetSurface() const { return surface; }

    // A skin from the locked prize skins, weighted by prize count, drawn
    // from rng; -1 when none is left. available gets how many skins could
    // be won.
    static int DrawPrize(IRNG& rng, int* available);

    struct Parts;

private:
    void BuildMachine();
    void PickTarget();
    // Takes the price; false (and nothing taken) without enough gold or
    // with nothing left to win.
    bool Pay();
    void Unlock();
    UIElement* Backdrop() const;
    void ShowPreview(const SkinData& skin);
    void Burst();
    void ShareUnlock();
    void RemoveButtons();
    void StepState(float dt);

    VertexBuffer* vb;
    UIElement* prevFocus;
    GoldUI goldUI;
    Sprite floor;
    Sprite flash;
    Nox::Mesh machine, handle, grabbed, crateModel;
    Parts* parts;  // preview, rays, share thumbnail, slivers; owned
    Claw claw;
    Surface surface;
    Nox::Array<Nox::Mesh> crates;
    Nox::Array<int> targets;
    TextBox nameText;
    TextBox unlockedText;
    Button winButton, okayButton, backButton, shareButton;
    AlertButton againButton;
    Vector3 machinePos;
    Vector3 camPos;
    int state;
    float clock;
    float stateTime;
    float age;
    float crateOpacity;
    int prize;
    int target;
    float shake;
    bool captured;
    bool raysShown;
    int availableBefore;
    float flashOpacity;
    bool capturing;
    bool thumbnailShown;
    int captureCount;
};
