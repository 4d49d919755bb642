// Crack: a crack decal on the board that pops up, stays and fades. The
// caller sets the depth mode before drawing it.
#pragma once

#include "graphics/effect.h"
#include "foundation/vector.h"
#include "graphics/mesh.h"

class Renderer;
class VertexBuffer;

class Crack : public Effect {
public:
    enum { CRACK_NEW = 0, CRACK_READY = 1, CRACK_SHOWING = 2, CRACK_FADING = 3 };

    Crack();

    void Initialize(VertexBuffer* vb);
    // big picks the largest decal; otherwise one of the two small ones.
    void Start(const Vector3& pos, bool big, float maxScale, float duration, float delay);
    // Starts the fade at once.
    void Stop();
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetState() const { return state; }

    Nox::Mesh mesh;
    Vector3 pos;
    Vector3 offset;  // the model's centring offset
    int state;
    float time;
    float duration;
    float opacity;
    float scale;
    float maxScale;
};
