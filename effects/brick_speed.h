// BrickSpeed: the fan of speed lines that trails a fast-falling brick.
#pragma once

#include "effects/effect_list.h"
#include "effects/particle.h"
#include "foundation/vector.h"

class VertexBuffer;

class BrickSpeed : public Effect {
public:
    BrickSpeed();
    ~BrickSpeed() override {}

    void Initialize(VertexBuffer* vb);
    // Running again from ready warms up 0.8 s of lines; from stopping the
    // lines already flying go on.
    void Start();
    void Stop();
    // Lines gather half a brick below p.
    void SetPos(const Vector3& p);

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    float GetOpacity() const { return opacity; }

    EffectList<Particle> particles;
    Vector3 pos;
    int state;        // EffectState
    float timer;      // seconds since Start or Stop
    float emitAccum;  // part of a line carried to the next step
    float opacity;

private:
    void Emit(int n, float dt);
};
