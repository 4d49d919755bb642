/*
 * Throws the pieces of a broken brick: a recipe chosen by material number starts up to three
 * sub-effects (debris, shred, slivers), beside two pools, particles and sparks, that the smash
 * steps and draws itself. Initialize has to come before Start, which does nothing on a new smash.
 * Start resets the debris and shred settings, lets the recipe override them, and Simulate then
 * moves everything until nothing is active and the smash is ready again. The meshes of the pieces
 * are built once per material and shared by all smashes through two static caches.
 */
#include "effects/brick_smash.h"

#include <cmath>

#include "effects/smash_util.h"
#include "foundation/color.h"
#include "foundation/rng.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/shared_buffers.h"

// Static, so all smashes share both caches, keyed by material. There are two because one material
// can throw different models as debris and as shreds: 41 takes popcorn_chunk2 for the first,
// popcorn_chunk0 and popcorn_chunk1 for the second.
BrickSmash::MeshCache BrickSmash::debrisMap(128);
BrickSmash::MeshCache BrickSmash::shredMap(128);

namespace {

// The closing nullptr is what stops BuildMeshes, so a list without it would be read past its end.
// This list is also the fallback, recognised there by its address.
const char* const kBits[] = {"bit0", "bit1", "bit2", nullptr};
const char* const kPeanut[] = {"peanut0", nullptr};
const char* const kScrap[] = {"scrap0", "scrap1", "scrap2", "scrap3", nullptr};
const char* const kCandy[] = {"candy0", "candy1", "candy2", nullptr};
const char* const kShard[] = {"shard0", "shard1", "shard2", nullptr};
const char* const kArcade[] = {"arcade_chunk0", "arcade_chunk1", "arcade_chunk2", nullptr};
const char* const kEgg[] = {"egg_chunk0", "egg_chunk1", "egg_chunk2", "egg_chunk3", nullptr};
const char* const kPaint[] = {"paint_chunk0", "paint_chunk1", "paint_chunk2", nullptr};
const char* const kPopcornChunk[] = {"popcorn_chunk2", nullptr};
const char* const kDucky[] = {"ducky_chunk0", "ducky_chunk1", "ducky_chunk2", "ducky_chunk3", nullptr};
const char* const kSoap[] = {"soap_chunk0", "soap_chunk1", "soap_chunk2", "soap_chunk3", nullptr};
const char* const kToilet[] = {"toilet_chunk0", "toilet_chunk1", "toilet_chunk2", nullptr};
const char* const kXylophone[] = {"xylophone_chunk0", "xylophone_chunk1", "xylophone_chunk2", nullptr};
const char* const kZombie[] = {"zombie_chunk0", "zombie_chunk1", "zombie_chunk2", nullptr};
const char* const kTree[] = {"christmastree_chunk0", "christmastree_chunk1", "christmastree_chunk2",
                             "christmastree_chunk3", nullptr};
const char* const kGift[] = {"giftbox_chunk0", "giftbox_chunk1", "giftbox_chunk2", nullptr};
const char* const kGinger[] = {"gingerbreadman_chunk0", "gingerbreadman_chunk1", "gingerbreadman_chunk2",
                               "gingerbreadman_chunk3", nullptr};
const char* const kOrnament[] = {"ornament_chunk0", "ornament_chunk1", "ornament_chunk2", "ornament_chunk3",
                                 nullptr};
const char* const kSnowman[] = {"snowman_chunk0", "snowman_chunk1", "snowman_chunk2", nullptr};
const char* const kSanta[] = {"santa_chunk0", "santa_chunk1", "santa_chunk2", nullptr};

// These three lists serve ShredModels; the ones above serve ChunkModels.
const char* const kPaper[] = {"paper0", "paper1", "paper2", nullptr};
const char* const kWad[] = {"wad_chunk0", "wad_chunk1", "wad_chunk2", nullptr};
const char* const kPopcorn[] = {"popcorn_chunk0", "popcorn_chunk1", nullptr};

}  // namespace

// A material number without a case gets the plain bits, so a new material breaks into something
// even before it has models of its own.
const char* const* BrickSmash::ChunkModels(int material) {
    switch (material) {
        case 9: return kPeanut;
        case 12: return kScrap;
        case 16: return kCandy;
        case 21: case 27: case 31: return kShard;
        case 38: return kArcade;
        case 39: return kEgg;
        case 40: return kPaint;
        case 41: return kPopcornChunk;
        case 42: return kDucky;
        case 43: return kSoap;
        case 44: return kToilet;
        case 46: return kXylophone;
        case 47: return kZombie;
        case 48: return kTree;
        case 49: return kGift;
        case 50: return kGinger;
        case 51: return kOrnament;
        case 52: return kSnowman;
        case 53: return kSanta;
        default: return kBits;
    }
}

// Only 41 and 45 have shreds of their own. The choice is made even for materials whose recipe
// starts no shreds, since InitShred runs on every successful Start.
const char* const* BrickSmash::ShredModels(int material) {
    if (material == 45) return kWad;
    if (material == 41) return kPopcorn;
    return kPaper;
}

namespace {

// One prepared mesh per model of the list, in list order. A model the
// registry lacks is left out, and a list with none at all falls back to the
// plain bits, so a smash always has something to throw when it can.
void BuildMeshes(const char* const* names, Nox::Array<Nox::Mesh>& out) {
    for (int i = 0; names[i]; ++i) {
        ModelResource* m = FindModel(names[i]);
        if (!m) continue;
        out.Push();
        Nox::Mesh& mesh = out.Last();
        mesh.SetVertexBuffer(VB::pMeshVB);
        mesh.SetMeshData(&m->model.GetMeshData());
        mesh.SetShader(6);
        mesh.SetAnimation(m->anim);
    }
    // The address test ends the recursion: when even the bits are absent, the inner call leaves
    // out empty instead of calling itself again.
    if (out.Count() == 0 && names != kBits) BuildMeshes(kBits, out);
}

// Builds the meshes on the first request for a material and returns a reference into the cache,
// not a copy. An empty result is stored too, so models that turn up later are not tried again
// until ClearMeshCaches has run.
Nox::Array<Nox::Mesh>& CachedMeshes(BrickSmash::MeshCache& cache, BrickMaterial material,
                                    const char* const* names) {
    Nox::Array<Nox::Mesh>* meshes = cache.FindValue(material);
    if (meshes) {
        // The shared buffers can be made again (a new device); follow them.
        for (int i = 0; i < meshes->Count(); ++i) (*meshes)[i].SetVertexBuffer(VB::pMeshVB);
        return *meshes;
    }
    Nox::Array<Nox::Mesh> built;
    BuildMeshes(names, built);
    cache.Insert(material, built);
    // Looked up again because the caller needs the stored array; built is a local that ends with
    // this call.
    return *cache.FindValue(material);
}

}  // namespace

BrickSmash::BrickSmash()
    : vertexBuffer(nullptr), floorNormal(0.0f, 0.0f, -1.0f), state(EFFECT_NEW), time(0.0f), tint(0xFFFFFFFFu) {}

BrickSmash::BrickSmash(const BrickSmash& other) : Effect(other) { CopyFrom(other); }

BrickSmash& BrickSmash::operator=(const BrickSmash& other) {
    // Needed for more than speed: CopyFrom empties effects before it reads other.effects, so
    // copying a smash onto itself would lose its running sub-effects.
    if (this == &other) return *this;
    Effect::operator=(other);
    CopyFrom(other);
    return *this;
}

// Carries a smash over in mid-run, with its time, state and particles. The base class part is left
// to the two callers, so a new member has to be added here to survive a copy.
void BrickSmash::CopyFrom(const BrickSmash& other) {
    vertexBuffer = other.vertexBuffer;
    particles = other.particles;
    sparks = other.sparks;
    debris = other.debris;
    shred = other.shred;
    slivers = other.slivers;
    floorPoint = other.floorPoint;
    floorNormal = other.floorNormal;
    state = other.state;
    time = other.time;
    tint = other.tint;
    dustAnim = other.dustAnim;
    // The started sub-effects are members: point at this smash's own.
    effects.RemoveAll();
    for (int i = 0; i < other.effects.Count(); ++i) {
        const Effect* e = other.effects[i];
        // Copying the pointer itself would leave this smash stepping and drawing a member of the
        // other one, and dangling once that one is gone. The order of the list is kept.
        if (e == &other.debris) effects.Push(&debris);
        else if (e == &other.shred) effects.Push(&shred);
        else if (e == &other.slivers) effects.Push(&slivers);
    }
}

// Uses a default floor whose normal is (0, 0, -1), which makes negative z the side above the
// floor.
void BrickSmash::Initialize(VertexBuffer* vb) { Initialize(vb, Vector3(), Vector3(0.0f, 0.0f, -1.0f)); }

// Prepares the smash for any number of starts and may be called again: the pools are emptied and
// refilled to their fixed sizes, and any running smash is dropped. The floor goes to debris and is
// also kept here for BounceParticles.
void BrickSmash::Initialize(VertexBuffer* vb, const Vector3& point, const Vector3& normal) {
    vertexBuffer = vb;
    particles.RemoveAll();
    particles.Push(PARTICLE_COUNT);
    for (int i = 0; i < particles.Count(); ++i) particles[i].Initialize(vb);
    sparks.RemoveAll();
    sparks.Push(SPARK_COUNT);
    for (int i = 0; i < sparks.Count(); ++i) sparks[i].Initialize(vb);
    debris.Initialize(vb, point, normal, Range<float>(125.0f, 275.0f), Range<float>(1.0f, 2.0f));
    shred.Initialize(vb, Range<float>(100.0f, 200.0f));
    slivers.Initialize(nullptr);
    GetAnimResource("dust", dustAnim);
    // Room for every sub-effect, so starting allocates nothing.
    effects.RemoveAll();
    effects.EnsureCapacity(4);
    floorPoint = point;
    floorNormal = normal;
    state = EFFECT_READY;
    time = 0.0f;
}

void BrickSmash::ClearMeshCaches() {
    debrisMap.Purge();
    shredMap.Purge();
}

// Sets the defaults for a material. The debris member is reused from one smash to the next, so
// whatever a recipe may change must be set here, or it would leak into the next smash: the bomb's
// speed of 300 to 600, or the shadows that 31 turns off.
void BrickSmash::InitDebris(BrickMaterial material, Debris& d) {
    d.SetSpeed(Range<float>(125.0f, 275.0f));
    d.SetLifeSpan(Range<float>(0.85f, 1.35f));
    d.SetBounce(0.3f);
    d.SetGravity(2000.0f);
    d.SetCounts(2, 3);
    d.EnableShadows(true);
    // This material bounces more and falls more slowly than the rest, and its count range is fixed
    // at 2.
    if (material == 9) {
        d.SetBounce(0.7f);
        d.SetGravity(800.0f);
        d.SetCounts(2, 2);
    }
    d.SetMeshes(CachedMeshes(debrisMap, material, ChunkModels(material)));
}

// Counts are the one shred setting the recipes change, so they are the one that is reset.
void BrickSmash::InitShred(BrickMaterial material, Shred& s) {
    s.SetCounts(2, 3);
    s.SetMeshes(CachedMeshes(shredMap, material, ShredModels(material)));
}

// The unnamed vector is ignored; the pieces start from the position of transform. Starting again
// during a run empties the effects list first, so no sub-effect is listed twice.
void BrickSmash::Start(BrickMaterial material, const Vector3&, const Nox::Transform& transform, const Vector3& vel,
                       const Vector2& size, const AnimationData& brickAnim, float speed, float scale, float delay) {
    if (state == EFFECT_NEW) return;
    effects.RemoveAll();
    InitDebris(material, debris);
    InitShred(material, shred);
    // Has to follow both Init calls, because the recipe overrides the counts, speeds and life
    // spans they have just set.
    RunRecipe(material, transform.GetPos(), transform, vel, size, brickAnim, speed, scale, delay);
    state = EFFECT_RUNNING;
    time = 0.0f;
    active = true;
}

// Makes an animation from a rectangle of the brick's texture. x, y, w and h are given for a brick
// picture 512 wide and counted from the corner of the texture, not of the picture, so they can
// reach art beside or below the brick.
AnimationData BrickSmash::CutOut(const AnimationData& brickAnim, int x, int y, int w, int h, int frames,
                                 int columns, int rows) {
    // Scales the rectangle to the real picture size, with fractions cut off. For a width of 256, k
    // is 0.5, so the rectangle 224, 418, 61, 61 becomes 112, 209, 30, 30.
    const float k = float(brickAnim.width) / 512.0f;
    int texW, texH;
    SheetTextureSize(brickAnim.texture, texW, texH);
    AnimationData a;
    a.texture = brickAnim.texture;
    // Whole pixels are divided by the texture size: at k = 1, x = 512 in a texture 1024 wide gives
    // u = 0.5.
    a.u = float(int(float(x) * k)) / float(texW);
    a.v = float(int(float(y) * k)) / float(texH);
    a.du = float(int(float(w) * k)) / float(texW);
    a.dv = float(int(float(h) * k)) / float(texH);
    a.originX = a.originY = 0.0f;
    a.width = int(float(w) * k);
    a.height = int(float(h) * k);
    a.frames = frames;
    a.framesX = columns;
    a.framesY = rows;
    return a;
}

// Starting and listing belong together: only listed sub-effects are stepped and drawn. Count or
// speed overrides are made before this call.
void BrickSmash::StartDebris(const Vector3& p, const Nox::Transform& transform, const Vector3& vel,
                             const Vector2& size, const AnimationData& brickAnim, float speed, float scale,
                             float delay) {
    debris.Start(p, transform, vel, size, brickAnim, speed, scale, delay);
    effects.Push(&debris);
}

void BrickSmash::StartShred(const Vector3& p, const Vector3& vel, const Vector2& size, const AnimationData& picture,
                            float speed, float delay) {
    shred.Start(p, vel, size, picture, true, speed, delay);
    effects.Push(&shred);
}

// The vector passed on points against the floor normal; the default normal gives (0, 0, 800).
void BrickSmash::StartSlivers(const Vector3& p, const AnimationData& brickAnim, float speed, float delay) {
    slivers.SetAnimation(brickAnim);
    slivers.Start(p, floorNormal * -800.0f, speed, 1.0f, delay);
    effects.Push(&slivers);
}

// One case per look. a is the speed and b the scale handed to Start; several cases pass 1.0 for
// the debris speed instead of a, and 27 fixes the scale as well. No case starts the same
// sub-effect twice, which keeps the effects list free of duplicates.
void BrickSmash::RunRecipe(BrickMaterial material, const Vector3& p, const Nox::Transform& transform,
                           const Vector3& vel, const Vector2& size, const AnimationData& brickAnim, float a,
                           float b, float delay) {
    const AnimationData& pic = brickAnim;
    switch (int(material)) {
        case 0:  // the bomb: big, long-lived chunks
            InitDust(material, p, vel, size, delay);
            debris.SetCounts(3, 3);
            debris.SetSpeed(Range<float>(300.0f, 600.0f));
            debris.SetLifeSpan(Range<float>(3.0f, 4.0f));
            StartDebris(p, transform, vel, size, pic, a, b, delay);
            break;
        case 3:
            InitDust(material, p, vel, size, delay);
            debris.SetCounts(4, 5);
            StartDebris(p, transform, vel, size, pic, a, 0.55f * b, delay);
            break;
        case 7: StartSlivers(p, pic, a, delay); break;
        case 8:
            // The last three numbers are frames, columns and rows: here four frames side by side.
            InitSplash(material, CutOut(pic, 224, 418, 61, 61, 4, 4, 1), p, vel, size, delay);
            StartDebris(p, transform, vel, size, pic, a, b, delay);
            break;
        case 9:
            shred.SetCounts(2, 2);
            StartShred(p, vel, size, pic, a, delay);
            StartDebris(p, transform, vel, size, pic, 1.0f, 0.5f * b, delay);
            break;
        case 10:
            InitAir(material, CutOut(pic, 512, 0, 512, 64, 1, 1, 1), p, vel, size, delay);
            StartShred(p, vel, size, pic, a, delay);
            break;
        case 40:
            // Picks a random hue at full saturation and value, before the shared code below runs.
            tint = HSVtoRGB(360.0f * g_rngFast.GenerateF32(), 1.0f, 1.0f);
            [[fallthrough]];  // otherwise as 11
        case 11: case 29: case 37: case 44:
            InitSplash(material, CutOut(pic, 512, 0, 128, 128, 1, 1, 1), p, vel, size, delay);
            InitAir(material, CutOut(pic, 0, 512, 256, 256, 4, 2, 2), p, vel, size, delay);
            StartDebris(p, transform, vel, size, pic, a, b, delay);
            break;
        case 43: case 47:
            // Differs from the group above in its splash, which has two frames side by side
            // instead of one.
            InitSplash(material, CutOut(pic, 512, 0, 128, 128, 2, 2, 1), p, vel, size, delay);
            InitAir(material, CutOut(pic, 0, 512, 256, 256, 4, 2, 2), p, vel, size, delay);
            StartDebris(p, transform, vel, size, pic, a, b, delay);
            break;
        case 12: case 36: StartDebris(p, transform, vel, size, pic, a, b, delay); break;
        case 13:
            InitSplash(material, CutOut(pic, 512, 0, 128, 128, 1, 1, 1), p, vel, size, delay);
            InitAir(material, CutOut(pic, 0, 512, 256, 256, 4, 2, 2), p, vel, size, delay);
            StartSlivers(p, pic, a, delay);
            break;
        case 16:
            shred.SetCounts(3, 3);
            StartShred(p, vel, size, pic, a, delay);
            StartDebris(p, transform, vel, size, pic, 1.0f, b, delay);
            break;
        case 18:
            InitSplash(material, CutOut(pic, 512, 0, 128, 128, 2, 2, 1), p, vel, size, delay);
            debris.SetCounts(2, 2);
            StartDebris(p, transform, vel, size, pic, 1.0f, b, delay);
            shred.SetCounts(2, 2);
            StartShred(p, vel, size, pic, a, delay);
            break;
        case 19:
            InitSplash(material, CutOut(pic, 512, 0, 128, 128, 1, 1, 1), p, vel, size, delay);
            StartDebris(p, transform, vel, size, pic, a, b, delay);
            break;
        case 21:
            InitDust(material, p, vel, size, delay);
            StartDebris(p, transform, vel, size, pic, 1.0f, b, delay);
            break;
        case 24:
            InitAir(material, CutOut(pic, 0, 512, 256, 256, 4, 2, 2), p, vel, size, delay);
            StartShred(p, vel, size, pic, a, delay);
            break;
        case 26:
            InitDust(material, p, vel, size, delay);
            StartDebris(p, transform, vel, size, pic, 1.0f, 1.5f * b, delay);
            break;
        case 27:
            InitAir(material, CutOut(pic, 0, 512, 256, 256, 4, 2, 2), p, vel, size, delay);
            StartDebris(p, transform, vel, size, pic, 1.0f, 1.0f, delay);
            break;
        case 31:
            // The sparks get a zero vector where the other helpers get the brick's velocity.
            InitSparks(material, CutOut(pic, 0, 512, 64, 64, 1, 1, 1), CutOut(pic, 64, 512, 192, 32, 1, 1, 1), p,
                       Vector3(), size, delay);
            InitFlash(CutOut(pic, 512, 0, 512, 512, 1, 1, 1), p, delay);
            StartDebris(p, transform, vel, size, pic, 1.0f, b, delay);
            // Holds for this smash only, as InitDebris turns the shadows on again at the next
            // Start.
            debris.EnableShadows(false);
            break;
        case 32: case 33:
            InitDust(material, p, vel, size, delay);
            StartShred(p, vel, size, pic, a, delay);
            break;
        case 34: case 45: StartShred(p, vel, size, pic, a, delay); break;
        case 35:
            shred.SetCounts(3, 3);
            StartShred(p, vel, size, pic, a, delay);
            debris.SetCounts(2, 3);
            StartDebris(p, transform, vel, size, pic, a, b, delay);
            break;
        case 38:
            InitSplash(material, CutOut(pic, 0, 512, 256, 256, 4, 2, 2), p, vel, size, delay);
            StartDebris(p, transform, vel, size, pic, a, b, delay);
            break;
        case 39: case 42: case 46: case 48: case 51:
            InitAir(material, CutOut(pic, 0, 512, 256, 256, 4, 2, 2), p, vel, size, delay);
            StartDebris(p, transform, vel, size, pic, a, b, delay);
            break;
        case 41:
            InitSplash(material, CutOut(pic, 512, 0, 128, 128, 1, 1, 1), p, vel, size, delay);
            InitAir(material, CutOut(pic, 0, 512, 256, 256, 4, 2, 2), p, vel, size, delay);
            debris.SetCounts(2, 2);
            StartDebris(p, transform, vel, size, pic, 1.0f, b, delay);
            shred.SetCounts(2, 2);
            StartShred(p, vel, size, pic, a, delay);
            break;
        case 49: case 53: {
            InitSplash(material, CutOut(pic, 512, 0, 128, 128, 2, 2, 1), p, vel, size, delay);
            debris.SetCounts(2, 2);
            StartDebris(p, transform, vel, size, pic, 1.0f, b, delay);
            shred.SetCounts(2, 2);
            // The shreds show the right half of the texture.
            AnimationData right = pic;
            // Moves only the left edge; du stays, so a picture starting at u = 0 is now read from
            // 0.5 on. The change is made on a copy because pic refers to the caller's animation.
            right.u += 0.5f;
            StartShred(p, vel, size, right, a, delay);
            break;
        }
        case 52:
            InitSplash(material, CutOut(pic, 640, 0, 128, 128, 1, 1, 1), p, vel, size, delay);
            InitAir(material, CutOut(pic, 0, 768, 256, 256, 2, 2, 1), p, vel, size, delay);
            debris.SetCounts(2, 2);
            StartDebris(p, transform, vel, size, pic, 1.0f, b, delay);
            break;
        default:
            InitDust(material, p, vel, size, delay);
            StartDebris(p, transform, vel, size, pic, a, b, delay);
            break;
    }
}

// Steps the sub-effects and both pools first and corrects floor contact afterwards, so Bounce and
// Land see the new positions before anything is drawn.
void BrickSmash::Simulate(float dt) {
    time += dt;
    bool alive = false;
    for (int i = 0; i < effects.Count(); ++i) {
        Effect* e = effects[i];
        if (!e->active) continue;
        e->Simulate(dt);
        // Read after the step, so a sub-effect that ends in this very step no longer keeps the
        // smash alive.
        alive = alive || e->active;
    }
    particles.Simulate(dt);
    sparks.Simulate(dt);
    BounceParticles();
    LandSparks();
    // All three sources must be finished. Going back to ready makes RenderPass skip the smash,
    // while Start can use it again without another Initialize.
    if (!alive && particles.CountActive() == 0 && sparks.CountActive() == 0) {
        state = EFFECT_READY;
        time = 0.0f;
        active = false;
    }
}

// Particles with id 1 bounce on the floor plane with a little random turn.
void BrickSmash::BounceParticles() {
    // The floor's axes, taken from debris: rows 0 and 1 are used as directions along the floor,
    // row 2 as its normal.
    const Vector3 t1 = debris.floor.GetRow(0), t2 = debris.floor.GetRow(1), n = debris.floor.GetRow(2);
    for (int i = 0; i < particles.Count(); ++i) {
        Particle& p = particles[i];
        if (!p.active || p.time < 0.0f || p.id != ID_BOUNCE) continue;
        // Signed distance from the floor, negative once the particle has passed through.
        // Subtracting the normal times d then puts it back on the plane, given a normal of unit
        // length.
        float d = Dot(p.pos - floorPoint, floorNormal);
        if (d >= 0.0f) continue;
        p.pos -= floorNormal * d;
        float q1 = g_rngFast.GenerateF32(), q2 = g_rngFast.GenerateF32();
        // The sixth power keeps most turns tiny: a draw of 0.5 gives about 0.016, a draw of 0.9
        // about 0.53. The same e also weakens the sliding speed below, so a sharper turn costs
        // more speed.
        float e = q2 * q2 * q2 * q2 * q2 * q2;
        const Vector3 v = p.vel;
        // q1 decides only the side; the size is at most a quarter of kPi, or 45 degrees.
        float turn = (2.0f * q1 - 1.0f < 0.0f ? -e : e) * Smash::kPi * 0.25f;
        float c = std::cos(turn), s = std::sin(turn);
        Vector3 turned(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
        // Sends back 60 percent of the speed into the floor: 100 comes back as 60. Results under 1
        // become 0, so a particle comes to rest instead of trembling; an impact of 1.5 would give
        // 0.9 and stops.
        float r = -0.6f * Dot(n, v);
        if (r < 1.0f) r = 0.0f;
        float f = 0.6f - 0.3f * e;
        // Puts the velocity together from the bounce along the normal and the turned motion along
        // the floor, which keeps between 0.3 and 0.6 of its speed.
        p.vel = n * r + t1 * (f * Dot(t1, turned)) + t2 * (f * Dot(t2, turned));
    }
}

// Sparks land on the plane z = 0 and keep short-lived tails.
void BrickSmash::LandSparks() {
    for (int i = 0; i < sparks.Count(); ++i) {
        Spark& s = sparks[i];
        if (!s.active || s.time < 0.0f || s.id != ID_SPARK) continue;
        // Positive z is below this plane, so upward speeds are negative. A spark falling at 100
        // leaves at -80, and one left slower than 1 stays down.
        if (s.pos.z > 0.0f) {
            s.pos.z = 0.0f;
            s.vel.z *= -0.8f;
            if (s.vel.z > -1.0f) s.vel.z = 0.0f;
            float q = g_rngFast.GenerateF32();
            float f = 0.6f - 0.3f * q * q * q * q * q * q;
            s.vel.x *= f;
            s.vel.y *= f;
        }
        // Set on every step, in the air too. The cube shortens the tail quickly as param grows:
        // 0.85 at 0, about 0.11 at 0.5 and nothing at 1.
        float left = 1.0f - s.param;
        s.SetTailParams(32.0f, 32, 0.85f * left * left * left);
    }
}

// The list is emptied by Start, not at the end of a smash, so finished sub-effects still get this
// call.
void BrickSmash::Frame() {
    for (int i = 0; i < effects.Count(); ++i) effects[i]->Frame();
    sparks.Frame();
}

// Returns 0 while more passes are wanted and 1 when done. Passes 0 and 1 go to the sub-effects,
// whose own return values are ignored.
int BrickSmash::RenderPass(int pass, Renderer& r) {
    if (state < EFFECT_RUNNING) return 1;
    if (pass < 2) {
        r.SetDepthTest(DT_READWRITE);
        for (int i = 0; i < effects.Count(); ++i) effects[i]->RenderPass(pass, r);
        return 0;
    }
    // Particles and sparks come last and without the depth test, so they lie over the pieces drawn
    // in the earlier passes.
    r.SetDepthTest(DT_OFF);
    particles.Render(r);
    sparks.Render(r);
    return 1;
}

int BrickSmash::GetActiveParticles() const { return particles.CountActive(); }
int BrickSmash::GetActiveSparks() const { return sparks.CountActive(); }
