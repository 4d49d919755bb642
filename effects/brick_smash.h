// BrickSmash: the destruction of one brick. A recipe chosen by the brick's
// material starts, in one call, chunks that bounce on the floor, shreds and
// slivers, and sprite particles cut out of the brick's own texture atlas
// (dust, splash, air, sparks and a flash). Chunks draw in pass 0, their
// shadows in pass 1 and the sprite particles in pass 2, so a pool of smashes
// draws all chunks, then all shadows, then all particles.
//
// The sprite particles are cut out of the brick picture's texture, in units
// of which 512 make the picture's width: a skin texture is expected to be
// twice the picture each way, the picture top left and the effect pictures
// beside and below it (flash and splash from (512, 0), air, spark heads and
// tails from (0, 512); see the recipes in brick_smash.cpp). Chunk and shred
// models sample the picture's top-left area only.
#pragma once

#include "effects/debris.h"
#include "effects/effect_list.h"
#include "effects/particle.h"
#include "effects/shred.h"
#include "effects/slivers.h"
#include "foundation/array.h"
#include "foundation/hash_map.h"
#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/mesh.h"
#include "shell/brick_material.h"

class Renderer;
class VertexBuffer;

class BrickSmash : public Effect {
public:
    enum { PARTICLE_COUNT = 24, SPARK_COUNT = 8 };
    // Particle ids: 1 bounces on the floor, 2 are sparks.
    enum { ID_PLAIN = 0, ID_BOUNCE = 1, ID_SPARK = 2 };

    typedef HashMap<BrickMaterial, Nox::Array<Nox::Mesh> > MeshCache;
    // Per material, one prepared mesh per chunk or shred model; built on the
    // first smash of each material and kept for the whole run.
    static MeshCache debrisMap;
    static MeshCache shredMap;
    // Forgets every prepared mesh: for whoever unloads the chunk models (the
    // caches point into them), and for tests that register models of their own.
    static void ClearMeshCaches();

    BrickSmash();
    // effects points at this smash's own members, so a copy re-points it.
    BrickSmash(const BrickSmash& other);
    BrickSmash& operator=(const BrickSmash& other);

    // Floor point (0, 0, 0), normal (0, 0, -1): the board's back plane.
    void Initialize(VertexBuffer* vb);
    void Initialize(VertexBuffer* vb, const Vector3& floorPoint, const Vector3& floorNormal);

    // transform places the brick (every piece starts at its translation; pos
    // is not read), vel and size are the brick's, brickAnim its picture,
    // speed scales the launch of chunks, shreds and slivers, scale the size
    // of chunks, delay postpones everything.
    void Start(BrickMaterial material, const Vector3& pos, const Nox::Transform& transform, const Vector3& vel,
               const Vector2& size, const AnimationData& brickAnim, float speed, float scale, float delay);

    // Give a chunk or shred effect the models and settings of a material.
    static void InitDebris(BrickMaterial material, Debris& debris);
    static void InitShred(BrickMaterial material, Shred& shred);

    // The particle emitters; each fills the smash's own pools and stops at
    // the first particle it cannot place.
    void InitDust(BrickMaterial material, const Vector3& p, const Vector3& v, const Vector2& s, float delay);
    void InitSplash(BrickMaterial material, const AnimationData& picture, const Vector3& p, const Vector3& v,
                    const Vector2& s, float delay);
    void InitAir(BrickMaterial material, const AnimationData& picture, const Vector3& p, const Vector3& v,
                 const Vector2& s, float delay);
    void InitSparks(BrickMaterial material, const AnimationData& head, const AnimationData& tail, const Vector3& p,
                    const Vector3& v, const Vector2& s, float delay);
    void InitFlash(const AnimationData& picture, const Vector3& p, float delay);

    // A cut-out of the brick picture's texture, in units of which 512 make
    // the picture's width.
    static AnimationData CutOut(const AnimationData& brickAnim, int x, int y, int w, int h, int frames, int columns,
                                int rows);
    // The chunk and shred model names of a material, null-terminated.
    static const char* const* ChunkModels(int material);
    static const char* const* ShredModels(int material);
    // The dust colour of a material (0xAARRGGBB), 0 for one that raises none.
    static unsigned int DustColor(int material);

    void Simulate(float dt) override;
    void Frame() override;
    int RenderPass(int pass, Renderer& r) override;

    int GetState() const { return state; }
    int GetActiveParticles() const;
    int GetActiveSparks() const;

    VertexBuffer* vertexBuffer;
    EffectList<Particle> particles;
    EffectList<Spark> sparks;
    Nox::Array<Effect*> effects;  // sub-effects of the last Start, in start order; not owned
    Debris debris;
    Shred shred;
    Slivers slivers;
    Vector3 floorPoint;
    Vector3 floorNormal;
    int state;
    float time;
    unsigned int tint;  // the random colour of material 40's splash and air

private:
    AnimationData dustAnim;  // "dust", looked up once at initialisation

    void CopyFrom(const BrickSmash& other);
    void StartDebris(const Vector3& p, const Nox::Transform& transform, const Vector3& vel, const Vector2& size,
                     const AnimationData& brickAnim, float speed, float scale, float delay);
    void StartShred(const Vector3& p, const Vector3& vel, const Vector2& size, const AnimationData& picture,
                    float speed, float delay);
    // The common start of an emitted particle: reset, extra delay, picture.
    void StartParticle(Particle& p, float lifetime, float delay, const AnimationData& picture, int shader, int id);
    void StartSlivers(const Vector3& p, const AnimationData& brickAnim, float speed, float delay);
    void RunRecipe(BrickMaterial material, const Vector3& p, const Nox::Transform& transform, const Vector3& vel,
                   const Vector2& size, const AnimationData& brickAnim, float speed, float scale, float delay);
    void BounceParticles();
    void LandSparks();
};
