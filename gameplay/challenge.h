// Challenge: the Arcade bonus stage after waves 3, 6 and 9. After a white
// flash and a title the board's view gives way to a dojo picture and bricks
// of the player's skin and bombs are tossed up from below the screen; the
// player must tap every brick and no bomb. The board owns it, opens it and
// routes taps to it; it draws with an orthographic projection of its own.
#pragma once

#include "effects/banners.h"
#include "effects/brick_skin.h"
#include "effects/brick_smash.h"
#include "effects/effect_list.h"
#include "effects/explosion.h"
#include "effects/particle.h"
#include "foundation/array.h"
#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/ui_element.h"

class ScoreUI;
class VertexBuffer;

class Challenge : public UIElement {
public:
    enum {
        STATE_CLOSED = 1,
        STATE_FLASH = 2,
        STATE_TITLE = 3,
        STATE_PLAY = 4,
        STATE_PERFECT = 5,
        STATE_FAILED = 6,
        STATE_CLOSING = 8,
    };
    enum { OBJECT_COUNT = 16, TRAIL_COUNT = 80 };

    // One tossed brick or bomb.
    struct Object {
        enum { IDLE = 0, IN_AIR = 1, TAPPED = 2, FELL_OUT = 3 };
        BrickMesh brick;
        BrickSmash smash;
        Vector3 pos, vel;
        Vector3 angle, spin;
        int index;
        int state;
        int drawnThisPass;  // 1 once its pass loop has finished this frame
        float time;         // negative until it is thrown
        float trailCarry;

        Object() : index(0), state(IDLE), drawnThisPass(0), time(0.0f), trailCarry(0.0f) {}
        bool IsBrick() const { return brick.GetMaterial() != MATERIAL_BOMB; }
    };

    Challenge();
    ~Challenge() override;

    void Initialize(VertexBuffer* vb, ScoreUI* scoreView);
    // Joins the parent and sets up the stage's projection.
    void Open(UIElement* parent) override;
    void Close() override;
    // 2 begins a stage, 5 reports a perfect one, 6 a failed one.
    void Start(int type, float delay);
    void Stop();
    // A tap at a board point (z 0); 1 when it hit something.
    int Tap(const Vector<float, 3>& point);

    bool ProcessMessage(const InputMessage& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    float GetTime() const { return time; }
    bool IsBombHit() const { return bombHit; }
    const Nox::Transform& GetProjection() const { return projection; }
    Object& GetObject(int i) { return objects[i]; }
    int GetObjectCount() const { return objects.count; }
    // Objects of the current stage (bricks first, then bombs).
    int GetStageObjectCount() const { return stageObjects; }
    const Sprite& GetBackground() const { return background; }
    const Sprite& GetFlash() const { return flash; }
    EffectList<Particle>& GetTrails() { return trails; }
    const BonusMsg& GetBanner() const { return msg; }

private:
    Challenge(const Challenge&) = delete;
    Challenge& operator=(const Challenge&) = delete;

    void BeginStage();
    void Perfect();
    void Failed();
    void MoveObject(Object& o, int i, float dt);
    void StartTrail(const Object& o, int i, const Vector3& d, float dt, int n);
    void RenderObjects(Renderer& r);

    Nox::Array<Object> objects;
    EffectList<Particle> trails;
    ScoreUI* scoreView;
    Sprite background;
    Sprite flash;
    Sprite title;
    TextBox label;
    BonusMsg msg;
    Explosion explosion;
    Nox::Transform projection;
    Nox::Array<int> order;  // scratch of BeginStage
    Nox::Array<int> slots;
    int stageObjects;
    int state;
    float time;
    float gravity;
    bool bombHit;
    bool viewShown;  // the dojo view replaces the board's, from flash to flash
};
