// Debris: a grid of small 3D chunks thrown out of a brick. Each chunk draws a
// chunk mesh in the brick's own picture, tumbles, is pushed by the touch
// force fields, bounces and rolls on a floor plane and casts a soft shadow
// on it. Chunks draw in pass 0, their shadows in pass 1.
#pragma once

#include "effects/effect_list.h"
#include "effects/particle.h"
#include "foundation/array.h"
#include "foundation/range.h"
#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/mesh.h"
#include "graphics/sprite.h"

class ModelResource;
class Renderer;
class VertexBuffer;

class BrickChunk : public Particle {
public:
    BrickChunk();

    void Initialize(VertexBuffer* vb) override;
    void Draw(const Nox::Transform& world, const Vector3& scale, float opacity, int frame, unsigned int colour,
              Renderer& r) override;
    void DrawShadow(Renderer& r);

    Nox::Mesh mesh;
    Sprite shadow;
    Vector3 tumble;  // rotation vector: length the angle, direction the axis
    Vector3 spin;    // change of tumble per second
    Nox::Transform floor;
};

class Debris : public Effect {
public:
    enum { CHUNK_COUNT = 20 };

    Debris();

    void Initialize(VertexBuffer* vb, const Vector3& floorPoint, const Vector3& floorNormal,
                    const Range<float>& speed, const Range<float>& life);

    void EnableShadows(bool on) { shadows = on; }
    void SetBounce(float b) { bounce = b; }
    void SetGravity(float g) { gravity = g; }
    void SetCounts(int c, int r) {
        columns = c;
        rows = r;
    }
    void SetLifeSpan(const Range<float>& life) { lifeRange = life; }
    void SetSpeed(const Range<float>& speed) { speedRange = speed; }
    void SetModels(const Nox::Array<ModelResource*>& models);
    void SetMeshes(Nox::Array<Nox::Mesh>& meshes);

    void Start(const Vector3& pos, const Nox::Transform& brick, const Vector3& vel, const Vector2& size,
               const AnimationData& picture, float speedFactor, float sizeFactor, float delay);
    void Start(const Nox::Transform& brick, const Vector3& vel, const Vector2& size, const AnimationData& picture,
               float sizeFactor, float delay);

    void Simulate(float dt) override;
    void Frame() override;
    int RenderPass(int pass, Renderer& r) override;

    int GetState() const { return state; }
    int GetActiveCount() const;

    EffectList<BrickChunk> chunks;
    Vector3 floorNormal;
    Vector3 floorPoint;
    Nox::Transform floor;
    Range<float> speedRange;
    Range<float> lifeRange;
    float bounce;
    float gravity;
    int columns;
    int rows;
    int state;
    float time;
    bool shadows;
};

// The floor frame: rows 0 and 1 span the plane, row 2 is the normal, and the
// translation is the foot of p on the plane.
Nox::Transform MakeFloorFrame(const Vector3& p, const Vector3& floorPoint, const Vector3& floorNormal);
