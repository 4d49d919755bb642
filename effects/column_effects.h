// Effects on whole columns or the whole board: the glow of a column in
// danger (ColumnAlert), the band that sweeps up the screen (ColumnSweep), the
// burst where a brick crossed the line (ColumnHit), the killing brick of a
// lost round tumbling at the viewer (ColumnDeath) and the embers that drift
// over the board as the round goes on (SpeedOverlay). The board owns them.
#pragma once

#include <cstdint>

#include "effects/brick_skin.h"
#include "effects/effect_list.h"
#include "effects/particle.h"
#include "effects/ribbon.h"
#include "foundation/array.h"
#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/effect.h"
#include "graphics/sprite.h"

class VertexBuffer;

enum : uint32_t {
    SND_COLUMN_DEATH = 1744723401u,
};

// A red-to-orange glow rising from the bottom of a column; the board sets
// its strength every step.
class ColumnAlert : public Effect {
public:
    enum { STATE_NEW = 0, STATE_READY = 1, STATE_ON = 2, STATE_STOPPING = 3 };

    ColumnAlert();
    ~ColumnAlert() override {}

    void Initialize(VertexBuffer* vb);
    void Start(const Vector3& base, float width, float delay);
    void SetParam(float strength);
    void Stop();

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    float GetStrength() const { return strength; }
    const Ribbon& GetStrip() const { return strip; }

private:
    Ribbon strip;
    Vector3 base;
    float width;
    float strength;
    int state;
    float time;
    float age;  // scrolls the texture
};

// A full-width band rising from the bottom of the screen, fading as it goes.
class ColumnSweep : public Effect {
public:
    enum { STATE_NEW = 0, STATE_READY = 1, STATE_SWEEPING = 2 };

    ColumnSweep();
    ~ColumnSweep() override {}

    void Initialize(VertexBuffer* vb);
    void Start(float delay);

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    float GetProgress() const { return progress; }
    const Ribbon& GetStrip() const { return strip; }

private:
    Ribbon strip;
    float width;
    float progress;
    int state;
    float time;
};

// Lines and tumbling symbols bursting from the bottom of a struck column.
class ColumnHit : public Effect {
public:
    enum { STATE_NEW = 0, STATE_READY = 1, STATE_RISING = 2, STATE_HOLDING = 3, STATE_WAITING = 4 };

    ColumnHit();
    ~ColumnHit() override {}

    void Initialize(VertexBuffer* vb);
    void Start(const Vector3& base, float width, float delay);

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    EffectList<Particle>& GetParticles() { return particles; }

private:
    AnimationData symbolSheet, lineSheet;
    EffectList<Particle> particles;
    Vector3 base;
    float width;
    int state;
    float time;
    Nox::Array<float> angles;  // reused by every start
};

// The brick that ended the round tumbles towards the viewer. The first one
// of a round end also carries the burst: it darkens the screen, bursts lines
// and symbols from the centre, shakes the screen and plays a sound.
class ColumnDeath : public Effect {
public:
    enum { STATE_NEW = 0, STATE_READY = 1, STATE_FLYING = 2, STATE_SHADED = 3, STATE_WAITING = 4 };

    ColumnDeath();
    ~ColumnDeath() override {}

    void Initialize(VertexBuffer* vb);
    // base and width are kept for the caller's sake; the drawing ignores them.
    void Start(const BrickMesh& brick, const Vector3& base, float width, bool withBurst, float delay);
    void StartParticles(float delay);

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    bool WithBurst() const { return withBurst; }
    float GetSpin() const { return spin; }
    const Sprite& GetShade() const { return shade; }
    const BrickMesh& GetBrick() const { return brick; }
    EffectList<Particle>& GetParticles() { return particles; }

private:
    void Fly();

    AnimationData symbolSheet, lineSheet;
    EffectList<Particle> particles;
    Sprite shade;
    BrickMesh brick;
    Vector3 from;
    float tiltX, tiltY;
    float spin;
    int state;
    float fadeTime;
    float flightTime;
    bool withBurst;
    Nox::Array<float> angles;  // reused by every burst
};

// Embers drifting over the board; their rate follows the round's progress
// and their tint the mode.
class SpeedOverlay : public Effect {
public:
    SpeedOverlay();
    ~SpeedOverlay() override {}

    void Initialize(VertexBuffer* vb);
    void SetDojo(int index);  // 0..4
    // Stores the strength and makes the overlay active for good.
    void SetParam(float strength);

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    float GetStrength() const { return strength; }
    unsigned GetTint() const { return tint; }
    EffectList<Particle>& GetEmbers() { return embers; }

private:
    void Emit(int k, int n, float dt);

    EffectList<Particle> embers;
    float strength;
    float carry;  // fractional ember count carried to the next step
    unsigned tint;
};
