// Particle: the keyframed moving sprite behind almost every effect, and
// Spark, a particle with a camera-facing tail.
//
// A particle integrates position, velocity and acceleration in the fixed
// steps and samples up to seven key tracks over its normalised age. Subclasses
// that draw something other than a sprite override Initialize and Draw.
#pragma once

#include "foundation/array.h"
#include "foundation/bezier.h"
#include "foundation/parametric.h"
#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/effect.h"
#include "graphics/sprite.h"
#include "graphics/vertex_buffer.h"

namespace Nox {
class Camera;
}

class Particle : public Effect {
public:
    struct V3 {
        float t;
        Vector3 value;
    };
    struct V1 {
        float t;
        float value;
    };

    Particle();
    ~Particle() override {}

    virtual void Initialize(VertexBuffer* vb);
    virtual void Reset();
    // Draws the particle placed by `world`; the sprite by default.
    virtual void Draw(const Nox::Transform& world, const Vector3& scale, float opacity, int frame,
                      unsigned int colour, Renderer& r);

    void Render(Renderer& r) override;
    void Simulate(float dt) override;
    void Frame() override {}

    // Resets, then waits `delay` seconds and lives `lifetime` seconds.
    void Start(float lifetime, float delay);

    void ClearControls();
    // Room for n keys in every track (Initialize makes room for
    // kReservedKeys), so a pooled particle's starts allocate nothing.
    void ReserveKeys(int n);
    static const int kReservedKeys = 4;
    void AddPos(float t, const Vector3& v) { posKeys.Push(V3{t, v}); }
    void AddVel(float t, const Vector3& v) { velKeys.Push(V3{t, v}); }
    void AddAngle(float t, const Vector3& v) { angleKeys.Push(V3{t, v}); }
    void AddScale(float t, const Vector3& v) { scaleKeys.Push(V3{t, v}); }
    void AddFade(float t, float v) { fadeKeys.Push(V1{t, v}); }
    void AddFrame(float t, float v) { frameKeys.Push(V1{t, v}); }
    // 0xRRGGBB; the top byte is ignored.
    void AddColor(float t, int argb);
    // Position keys along the curve every `step` (must be positive).
    void SetPath(const TBezier<Vector3>& curve, float step);

    void SetPosFunc(const Parametric& p) { posFunc = p; }
    void SetColorFunc(const Parametric& p) { colorFunc = p; }
    void SetAngleFunc(const Parametric& p) { angleFunc = p; }
    void SetScaleFunc(const Parametric& p) { scaleFunc = p; }

    void SetTransform(const Nox::Transform& t) { transform = t; }
    const Nox::Transform& GetTransform() const { return transform; }
    void SetRotation(const Nox::Transform& t) { rotation = t; }

    void SetShader(int state) { sprite.SetShader(state); }
    void SetAnimation(const AnimationData& anim) { sprite.SetAnimation(anim); }
    const AnimationData& GetAnim() const { return sprite.GetAnimation(); }
    Sprite& GetSprite() { return sprite; }
    const Sprite& GetSprite() const { return sprite; }

    void SetId(int i) { id = i; }
    int GetId() const { return id; }
    void ShowDelay(bool on) { showDelay = on; }
    void SetImmortal(bool on) { immortal = on; }
    float GetTime() const { return time; }
    float GetParam() const { return param; }

    // Track sampling: linear between the keys around x, extrapolated along
    // the last segment past it. Empty tracks are never sampled.
    static Vector3 Sample(const Nox::Array<V3>& keys, float x);
    static float Sample(const Nox::Array<V1>& keys, float x);

    Vector3 pos, vel, acc;
    Vector3 color;  // 0..1 per channel
    Vector3 angle, angVel;
    Vector3 scale;
    float fade;
    float frame;
    float drag;
    Sprite sprite;
    Nox::Array<V3> posKeys, velKeys, colorKeys, angleKeys, scaleKeys;
    Nox::Array<V1> fadeKeys, frameKeys;
    Parametric posFunc, colorFunc, angleFunc, scaleFunc;
    Nox::Transform transform;  // frame the particle moves in
    Nox::Transform rotation;   // base orientation before `angle`
    float time;
    float lifetime;
    float param;
    int id;
    bool showDelay;
    bool immortal;

protected:
    void ResetParticle();
};

class Spark : public Particle {
public:
    struct Node {
        Vector3 pos;
        float length;  // segment length when the node was placed
        float age;
    };

    Spark();
    ~Spark() override {}

    void Initialize(VertexBuffer* vb) override;
    void Reset() override;
    void Simulate(float dt) override;
    void Draw(const Nox::Transform& world, const Vector3& scale, float opacity, int frame, unsigned int colour,
              Renderer& r) override;

    void SetTailParams(float spacing, int maxNodes, float nodeLife);
    void SetTailAnim(const AnimationData& anim) { tailAnim = anim; }
    void SetCameraRef(const Nox::Camera& cam) { camera = &cam; }

    VertexBufferMap tailMap;
    Nox::Array<Node> nodes;
    AnimationData tailAnim;
    const Nox::Camera* camera;
    int tailVertexCount;
    float spacing;
    int maxNodes;
    int head;
    float nodeLife;

private:
    void AddNode(const Vector3& p);
    void DrawTail(const Vector3& p, const Vector3& scale, Renderer& r);
};
