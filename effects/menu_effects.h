// The menus' decorations: the pulsing pip ring of anything that loads or
// connects, the turning light rays behind a logo or a prize, the snow over
// the menu backdrop, and a sprite that swells and fades once.
#pragma once

#include "effects/effect_list.h"
#include "effects/particle.h"
#include "foundation/array.h"
#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/effect.h"
#include "graphics/sprite.h"

class Renderer;
class VertexBuffer;

// A ring of dots whose size wave runs round it every 4 s.
class LoadingIcon : public Effect {
public:
    enum { kMaxPips = 16 };

    LoadingIcon();
    ~LoadingIcon() override {}

    void Initialize(VertexBuffer* vb);
    // Nine white pips on a ring of the radius.
    void Start(float radius);
    // The connect indicator's four coloured pips, each twice the radius wide.
    void StartGameCenter(float radius);
    void Stop() { active = false; }
    void SetPos(const Vector3& p) { pos = p; }
    const Vector3& GetPos() const { return pos; }

    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;

    int GetPipCount() const { return pips.Count(); }
    const Sprite& GetPip(int i) const { return pips[i]; }
    float GetTime() const { return time; }
    float GetRadius() const { return radius; }

private:
    void BuildPips(int count, float size);

    VertexBuffer* vertexBuffer;
    Nox::Array<Sprite> pips;
    AnimationData pipAnim;
    float time;
    float radius;
    Vector3 pos;
};

// A fan of 18 rays that turn slowly, each breathing at its own pace.
class LogoRays : public Effect {
public:
    enum { kPool = 24, kRays = 18 };

    class Ray : public Particle {
    public:
        Ray() : phase(0.0f), rate(0.0f), targetRate(0.0f) {}
        float phase;
        float rate;        // radians per second
        float targetRate;  // the pace the rate eases towards
    };

    LogoRays();
    ~LogoRays() override {}

    void Initialize(VertexBuffer* vb);
    // Also switches the rays on: nothing draws before the first call.
    void SetPos(const Vector3& p);
    void SetScale(float s) { scale = s; }
    void SetOpacity(float o) { opacity = o; }
    const Vector3& GetPos() const { return pos; }
    float GetScale() const { return scale; }
    float GetOpacity() const { return opacity; }

    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;

    EffectList<Ray>& GetRays() { return rays; }

private:
    EffectList<Ray> rays;
    Vector3 pos;
    int state;
    float clock;
    float clock2;
    float scale;
    float opacity;
};

// 256 flakes in the menu camera's space, always all in the air.
class Snow : public Effect {
public:
    enum { kFlakes = 256 };
    // Flakes below this line (y grows downwards) start again at the top.
    static constexpr float kFloorY = -200.0f;

    Snow();
    ~Snow() override {}

    void Initialize();
    // Pre-warms 7.5 s of snowfall so the sky is full at once.
    void Start(float zFar);

    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    EffectList<Particle>& GetFlakes() { return particles; }
    int GetState() const { return state; }

private:
    void StartFlake(Particle& p);

    EffectList<Particle> particles;
    AnimationData anim;
    int state;
    float time;
    float zNear;
    float zFar;
};

// A sprite that swells to twice its size while it fades out, once.
class SpritePulse : public Effect {
public:
    enum { PULSE_IDLE = 0, PULSE_WAITING = 1, PULSE_RUNNING = 2 };

    SpritePulse();
    ~SpritePulse() override {}

    void Initialize(const Sprite& s, int shader);
    void Start(float rate, float delay);

    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    float GetValue() const { return value; }
    const Sprite& GetSprite() const { return sprite; }

private:
    Sprite sprite;
    Vector2 baseScale;
    int state;
    float time;
    float value;
    float rate;
};
