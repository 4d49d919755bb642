// The two big effects: the blast of a tapped bomb (Explosion) and the
// bursts of coloured sparks over a new best score (Fireworks). Each owns its
// particle pools; the owner sets the render state (depth testing off).
#pragma once

#include <cstdint>

#include "effects/effect_list.h"
#include "effects/particle.h"
#include "foundation/array.h"
#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/effect.h"
#include "graphics/sprite.h"

class VertexBuffer;

enum : uint32_t {
    SND_FIREWORK_BURST = 0xF4ED3FD7u,
    SND_FIREWORK_TRAIL = 0xF4ED3FD4u,
    SND_FIREWORK_CRACKLE = 0xF4ED3FD5u,
};

// Five plumes of smoke clouds rolling towards the screen centre and the
// viewer, embers and a shockwave on the bomb, eighteen streaks of flame, and
// a hard shake half a second in.
class Explosion : public Effect {
public:
    enum { STATE_NEW = 0, STATE_READY = 1, STATE_RUNNING = 2, STATE_SHAKEN = 3 };

    // A smoke cloud with a glowing core that flares white, takes an orange
    // hue and dies to black.
    class Cloud : public Particle {
    public:
        Cloud();
        ~Cloud() override {}

        void Initialize(VertexBuffer* vb) override;
        void Draw(const Nox::Transform& world, const Vector3& scale, float opacity, int frame, unsigned int colour,
                  Renderer& r) override;
        void DrawGlow(Renderer& r);

        Sprite glow;
        float glowDelay;  // the core begins at 0.7 x this share of the life
        float glowHue;    // degrees
        unsigned shade;   // ARGB the cloud is drawn with
    };

    Explosion();
    ~Explosion() override {}

    void Initialize(VertexBuffer* vb);
    // vel and size are accepted for the callers' sake and not used.
    void Start(const Vector<float, 3>& at, const Vector<float, 3>& vel, const Vector<float, 2>& size);

    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    float GetTime() const { return time; }
    EffectList<Cloud>& GetClouds() { return clouds; }
    EffectList<Particle>& GetSparks() { return sparks; }

private:
    void StartEmbers(const Vector3& at);
    void StartPlumes(const Vector3& at);
    void StartStreaks(const Vector3& at);

    AnimationData emberSheet, waveSheet, blastSheet;
    EffectList<Cloud> clouds;
    EffectList<Particle> sparks;
    Nox::Array<float> angles;  // plume angles, then blast angles
    int state;
    float time;
};

// What Fireworks::Emit makes.
enum FireworkKind {
    FIREWORK_RANDOM = -1,   // any negative: a burst of kind 0, 1 or 2
    FIREWORK_BURST = 0,     // 48 sparks, each flashing where it dies
    FIREWORK_TRAILS = 1,    // 12 heavy falling sparks leaving trails
    FIREWORK_CRACKLE = 2,   // 12 sparks pulled about, crackling
    FIREWORK_FLASH = 100,   // one short white flash
    FIREWORK_TRAIL = 101,   // one trail spark in its parent's colour
    FIREWORK_SPARKLE = 102  // one crackle spark
};

// Bursts of coloured sparks at random points of a rectangle, for as long as
// the owner keeps it active.
class Fireworks : public Effect {
public:
    class Spark : public Particle {
    public:
        Spark() : rate(0), emitted(0) {}
        ~Spark() override {}

        float rate;   // child sparks per second of age
        int emitted;  // child sparks so far
    };

    Fireworks();
    ~Fireworks() override {}

    void Initialize(VertexBuffer* vb);
    void Start(const Vector<float, 3>& min, const Vector<float, 3>& max);
    // One burst (parent null) or one child spark at point.
    void Emit(const Vector<float, 3>& point, Spark* parent, int kind);

    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    EffectList<Spark>& GetSparks() { return sparks; }

private:
    Spark* TakeSpark(float lifetime, float delay, int kind);
    void EmitBurst(const Vector3& point, int kind, float spin, float hue);

    EffectList<Spark> sparks;
    Vector3 rectMin, rectMax;
    int state;
    float age;
    float nextBurst;
};
