// Slivers: thin splinters thrown under a given acceleration and pushed by
// the touch force fields. They look like whatever picture they are given.
#pragma once

#include "effects/effect_list.h"
#include "effects/particle.h"
#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/mesh.h"

class Renderer;
class VertexBuffer;

class Slivers : public Effect {
public:
    enum { BIT_COUNT = 16 };

    class Bit : public Particle {
    public:
        void Initialize(VertexBuffer* vb) override;
        void Draw(const Nox::Transform& world, const Vector3& scale, float opacity, int frame, unsigned int colour,
                  Renderer& r) override;

        Nox::Mesh mesh;
    };

    Slivers();

    void Initialize(VertexBuffer* vb);
    void SetAnimation(const AnimationData& picture);
    // energy 1 is a plain burst; above 1 the slivers fly faster, away from
    // the camera's axis, and grow larger and longer-lived.
    void Start(const Vector3& pos, const Vector3& acc, float speedFactor, float energy, float delay);
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    int GetActiveCount() const;

    EffectList<Bit> bits;
    int state;
    float time;
};
