// Brick: one falling brick of the board, an effect the board keeps in its
// brick pool. The brick moves itself (falls at a globally scaled speed,
// glides when shifted, springs into scale, wobbles while it explodes, blinks
// when doomed) and draws its model, speed lines and speed streak; every rule
// of the round lives in the board.
#pragma once

#include "effects/brick_skin.h"
#include "effects/brick_speed.h"
#include "effects/ribbon.h"
#include "foundation/vector.h"
#include "gameplay/brick_type.h"
#include "graphics/animation_data.h"
#include "graphics/effect.h"
#include "graphics/mesh.h"

class Renderer;
class VertexBuffer;

// The special skins of kinds 3 to 7 and the mesh every tap is tested
// against; the in-game screen builds them for every round.
extern BrickSkin gBombSkin;
extern BrickSkin gIceSkin;
extern BrickSkin gGoldSkin;
extern BrickSkin gGraveSkin;
extern BrickSkin gHeartSkin;
extern Nox::Mesh gCollisionMesh;

// The skin a kind is drawn with: a special skin, else the player's.
const BrickSkin& GetBrickTypeSkin(BrickType type);

class Brick : public Effect {
public:
    enum {
        STATE_NEW = 0,
        STATE_READY = 1,
        STATE_ACTIVE = 2,
        STATE_REMOVING = 3,
        STATE_EXPLODING = 4,
    };

    Brick();
    ~Brick() override;
    Brick(const Brick& other) = default;
    Brick& operator=(const Brick& other) = default;

    void Initialize(VertexBuffer* vb);
    void Start(BrickType type, const Vector3& pos, float spacing, float speed, float fastSpeed);
    // Takes a hit; false when the brick cannot be tapped.
    bool Tap();
    void Stop();
    void Go() { stopped = false; }
    void Kill() { killed = true; }
    void ScaleIn();
    bool Explode(float duration);
    bool Remove(float delay);
    void SetPos(const Vector3& p) { pos = p; }
    void AddTarget(const Vector3& delta);
    void SetSpeed(float approach, float onScreen);
    // Moves the brick but keeps it drawn where it was; the offset decays.
    void Offset(const Vector3& d);
    bool Contains(const Vector3&) const { return false; }
    // Keeps the upper of two bricks of a column from sinking into the lower.
    void Collide(Brick& other);

    // pos + offset: where the brick is drawn and tested.
    Vector3 GetDrawPos() const;
    bool IsFast() const { return speed < fastSpeed; }
    bool IsLive() const { return active && !killed; }

    int RenderPass(int pass, Renderer& r) override;
    void Simulate(float dt) override;
    void Frame() override;

    AnimationData skinAnim;
    Ribbon speedStreak;
    BrickMesh mesh;
    BrickSpeed speedLines;
    Vector3 pos;
    Vector3 glideFrom;
    Vector3 glideTo;
    Vector3 offset;
    Vector3 vel;
    BrickType type;
    int state;
    float stateClock;
    float age;
    float glideClock;
    float explodeTime;
    float fastSpeed;
    float speed;
    float spacing;
    float scale;
    float scaleVel;
    int hits;
    bool stopped;
    bool killed;
    bool special;
    bool gliding;
};
