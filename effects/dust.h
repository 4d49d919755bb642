// Dust: two soft puffs in a given colour, left and right of a point.
#pragma once

#include "effects/effect_list.h"
#include "effects/particle.h"
#include "foundation/vector.h"

class Renderer;
class VertexBuffer;

class Dust : public Effect {
public:
    enum { PUFF_COUNT = 4 };

    Dust();

    void Initialize(VertexBuffer* vb);
    void Start(const Vector3& pos, const Vector3& vel, const Vector2& size, unsigned int colour, float scale,
               float delay);
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    int GetActiveCount() const;

    EffectList<Particle> particles;
    int state;
    float time;
};
