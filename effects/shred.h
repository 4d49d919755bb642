// Shred: flat pieces (paper, bank notes, popcorn) thrown out of a brick that
// spin, slow their spin and, when asked, curl while they fly. Pieces that
// share a model share one working copy of its mesh data, rewritten just
// before each piece draws.
#pragma once

#include "effects/effect_list.h"
#include "effects/particle.h"
#include "foundation/array.h"
#include "foundation/range.h"
#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/mesh.h"
#include "graphics/mesh_data.h"

class ModelResource;
class Renderer;
class VertexBuffer;

class Shred : public Effect {
public:
    enum { BIT_COUNT = 16 };

    class Bit : public Particle {
    public:
        Bit();

        void Initialize(VertexBuffer* vb) override;
        void Draw(const Nox::Transform& world, const Vector3& scale, float opacity, int frame, unsigned int colour,
                  Renderer& r) override;

        const Nox::MeshData* source;  // its model's flat data
        Nox::MeshData* work;          // its model's working copy
        Nox::Mesh mesh;
        Vector3 spin;  // radians per second, added to angle
        bool curl;
    };

    Shred();
    // The bits point into this shred's own data arrays, so a copy re-points
    // them at its own.
    Shred(const Shred& other);
    Shred& operator=(const Shred& other);

    void Initialize(VertexBuffer* vb, const Range<float>& speed);
    void SetModels(const Nox::Array<ModelResource*>& models);
    void SetMeshes(Nox::Array<Nox::Mesh>& meshes);
    void SetCounts(int c, int r) {
        columns = c;
        rows = r;
    }
    void SetLifeSpan(const Range<float>& life) { lifeRange = life; }

    void Start(const Vector3& pos, const Vector3& vel, const Vector2& size, const AnimationData& picture, bool curl,
               float speedFactor, float delay);
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    int GetActiveCount() const;

    Nox::Array<const Nox::MeshData*> sourceData;
    Nox::Array<Nox::MeshData> workData;
    EffectList<Bit> bits;
    Range<float> speedRange;
    Range<float> lifeRange;
    int state;
    float time;
    int columns;
    int rows;

private:
    void CopyFrom(const Shred& other);
    void PointBits(const Shred* from);
    void ResizeData(int n);
    void TakeData(int i, const Nox::MeshData* data);
    void PointBitsAt(int n);
};
