// What a tap on the board shows: the points popup over a smashed brick
// (BrickScore), the flight of a gold or heart brick to its counter
// (GoldGrab), the ring and lines at every hit (HitFlash) and the cross where
// a strike happened (HitX). Owners keep them in fixed EffectList pools and
// start the first inactive one; nothing here allocates after Initialize.
#pragma once

#include <cstdint>

#include "effects/brick_skin.h"
#include "effects/effect_list.h"
#include "effects/particle.h"
#include "effects/ribbon.h"
#include "foundation/cstring.h"
#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/effect.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"

class VertexBuffer;

// Sound of a strong hit and the parameter that tells its strength.
enum : uint32_t {
    SND_POWER_HIT = 204961702u,
    RTPC_HIT_POWER = 0xC3F1E6FBu,
};

// "+N" over a smashed brick, with an optional label line above it.
class BrickScore : public Effect {
public:
    enum { STATE_NEW = 0, STATE_READY = 1, STATE_SHOWING = 2, STATE_FADING = 3 };
    enum { TYPE_ICE = 4 };  // the brick type whose popup reads "Freeze"

    BrickScore();
    ~BrickScore() override {}

    void Initialize(VertexBuffer* vb);
    // type is the brick's BrickType.
    void Start(const Vector3& position, int type, int points, float duration, float delay);
    void Start(const Vector3& position, const CString<wchar_t>& label, int points, float size, float duration,
               float delay);

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    float GetFade() const { return fade; }
    float GetPop() const { return pop; }
    float GetSize() const { return size; }
    const Vector3& GetPosition() const { return position; }
    const TextBox& GetLabel() const { return label; }
    const TextBox& GetNumber() const { return number; }

private:
    TextBox label;
    TextBox number;
    Vector3 position;
    int state;
    float time;
    float duration;  // showing, fade included
    float fade;
    float pop;
    float size;
    CString<wchar_t> digits, shown;  // reused, so a start allocates nothing once warm
};

// A copy of a tapped gold or heart brick flying to its counter, ending in a
// star. Multi-pass: the brick in pass 0, the star in pass 1.
class GoldGrab : public Effect {
public:
    enum { STATE_IDLE = 0, STATE_FLYING = 1, STATE_STAR = 2 };

    GoldGrab();
    ~GoldGrab() override {}

    void Initialize(VertexBuffer* vb);
    void Start(const BrickMesh& brick, const Vector3& target, float delay);

    void Simulate(float dt) override;
    void Frame() override {}
    int RenderPass(int pass, Renderer& r) override;

    int GetState() const { return state; }
    float GetTime() const { return time; }
    const Nox::Transform& GetPlacement() const { return placement; }
    const Vector3& GetFrom() const { return from; }
    const Vector3& GetTo() const { return to; }
    const BrickMesh& GetBrick() const { return brick; }
    EffectList<Particle>& GetStars() { return stars; }

private:
    EffectList<Particle> stars;
    BrickMesh brick;
    Nox::Transform placement;
    Vector3 from, to;
    float fromSize, toSize;
    int state;
    float time;
};

// The ring and ten radial lines at a hit; a strong touch adds a shockwave,
// a shake, a sound and a step of the power mission, once per run.
class HitFlash : public Effect {
public:
    enum { STATE_NEW = 0, STATE_READY = 1, STATE_RUNNING = 2 };

    HitFlash();
    ~HitFlash() override {}

    void Initialize(VertexBuffer* vb);
    void Start(const Vector3& centre, float delay);

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    float GetRingParam() const { return ringParam; }
    float GetRingRadius() const { return ringRadius; }
    bool PowerDone() const { return powerDone; }
    const Ribbon& GetRing() const { return ring; }
    EffectList<Particle>& GetSparks() { return sparks; }

private:
    void BuildRing();
    void StrongHit(float power);

    AnimationData ringSheet, lineSheet, waveSheet;
    EffectList<Particle> sparks;
    Ribbon ring;
    Vector3 centre;
    int state;
    float ringAngle;
    float ringParam;   // 0..1, 4 per second
    float ringRadius;  // largest radius asked for in this run
    bool powerDone;
};

// The damage cross where a strike happened.
class HitX : public Effect {
public:
    enum { STATE_NEW = 0, STATE_READY = 1, STATE_POPPING = 2, STATE_FADING = 3 };

    HitX();
    ~HitX() override {}

    void Initialize(VertexBuffer* vb);
    void Start(const Vector3& position, float size, float angle, float delay);

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    const Vector3& GetPosition() const { return position; }
    const Sprite& GetSprite() const { return sprite; }

private:
    Sprite sprite;
    Vector3 position;
    int state;
    float time;
    float wobbleTime;
    float angle;
    float size;
};

// The in-game screen's two grab pools (gold bricks, heart bricks), for the
// board to start flights in; null while no round screen has published them.
extern EffectList<GoldGrab>* pGoldGrab;
extern EffectList<GoldGrab>* pLifeGrab;
// Flights end at gGoldPos (shell/gold_ui.h) or gLivesPos (gameplay/round_hud.h).
