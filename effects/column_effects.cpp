/*
 * Runs five board effects that share one scheme. In the four with a state, Initialize must come
 * first, since Start returns at once in STATE_NEW; a delay is stored as negative time that
 * Simulate counts up, and the return to STATE_READY clears active, which stops the drawing.
 * ColumnAlert and ColumnSweep hold only a few numbers and rebuild their ribbon from them in every
 * Render. The others take particles from fixed pools: ColumnHit all at Start, ColumnDeath at the
 * moment of impact, SpeedOverlay a few per step at a rate set by SetParam. Y grows downwards and
 * negative z points at the viewer.
 */
#include "effects/column_effects.h"

#include <cmath>

#include "effects/board_particles.h"
#include "foundation/color.h"
#include "foundation/rng.h"
#include "graphics/camera.h"
#include "graphics/graphics_types.h"
#include "graphics/mesh_data.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/game_clock.h"
#include "shell/game_globals.h"
#include "shell/sound.h"

namespace {

const float kPi = 3.14159265f;
const int kAlertNodes = 8;   // cross-sections of a column's alarm strip
const int kSweepNodes = 16;  // and of the death sweep

float R() { return g_rngFast.GenerateF32(); }

float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// Zero counts as positive, so a random sign made with this never cancels the value it multiplies.
float Sign(float x) { return x < 0 ? -1.0f : 1.0f; }

// A colour of the 24-bit ramp with the given alpha in its top byte.
unsigned WithAlpha(unsigned rgb, float alpha) {
    // Clamped before the shift, so a strength above 1 ends at full alpha instead of spilling out
    // of the top byte.
    int a = int(alpha);
    a = a < 0 ? 0 : (a > 255 ? 255 : a);
    return (rgb & 0xFFFFFF) | (unsigned(a) << 24);
}

// n angles from a to b degrees (both ends included), shuffled.
void FanAngles(Nox::Array<float>& out, float fromDeg, float spanDeg, int n) {
    out.RemoveAll();
    // n must be at least 2 because n - 1 divides. With 105, 30 and 10 the angles run 105, 101.7
    // and so on down to 75.
    for (int k = 0; k < n; ++k) out.Push((fromDeg - spanDeg * float(k) / float(n - 1)) * kPi / 180);
    ShuffleArray(g_rngFast, out, 5);
}

void RingAngles(Nox::Array<float>& out, int n) {
    out.RemoveAll();
    // Divides by n, not n - 1, as a full turn would repeat the first angle: 24 gives steps of 15
    // degrees. Shuffling makes particles with rising delays appear in scattered directions.
    for (int k = 0; k < n; ++k) out.Push(float(k) * 2 * kPi / float(n));
    ShuffleArray(g_rngFast, out, 5);
}

// A tumbling comic symbol.
void SymbolKeys(Particle& p, const AnimationData& sheet, float turn) {
    // Only adds keys, so the caller has to clear the particle's old controls first. The symbol
    // swings from turn to -turn, twice the angle passed in.
    p.SetAnimation(sheet);
    p.AddFrame(0, 0);
    p.SetShader(2);
    p.GetSprite().SetOrigin(Vector2(0.5f, 0.5f));
    p.drawKey = 0;
    p.AddAngle(0, Vector3(0, 0, turn));
    p.AddAngle(1, Vector3(0, 0, -turn));
}

// A line growing out from its left end.
void LineLook(Particle& p, const AnimationData& sheet) {
    p.SetAnimation(sheet);
    p.SetShader(2);
    // With the origin at the left middle, a growing x scale lengthens the line away from its
    // position while that end stays put.
    p.GetSprite().SetOrigin(Vector2(0, 0.5f));
    p.drawKey = -1;
    p.AddFade(0, 1);
    p.AddFade(0.4f, 1);
    p.AddFade(1, 0);
}

}  // namespace

// ---------------------------------------------------------------- ColumnAlert

ColumnAlert::ColumnAlert() : base(0, 0, 0), width(0), strength(0), state(STATE_NEW), time(0), age(0) {}

void ColumnAlert::Initialize(VertexBuffer* vb) {
    AnimationData sheet;
    GetAnimResource("alert", sheet);
    strip.SetAnimation(sheet);
    strip.SetVertexBuffer(vb);
    strip.SetShader(18);
    strip.Reserve(kAlertNodes, 2);
    state = STATE_READY;
}

void ColumnAlert::Start(const Vector3& at, float w, float delay) {
    if (state == STATE_NEW) return;
    state = STATE_ON;
    time = -delay;
    age = 0;
    base = at;
    width = w;
    // Strength 0 gives every node alpha 0, so the glow stays invisible until SetParam raises it.
    strength = 0;
    active = true;
}

void ColumnAlert::SetParam(float s) { strength = s; }

void ColumnAlert::Stop() {
    // A repeated Stop is ignored and so cannot restart the 0.05 s wait.
    if (state != STATE_ON) return;
    state = STATE_STOPPING;
    time = 0;
}

void ColumnAlert::Simulate(float dt) {
    age += dt;
    time += dt;
    if (state == STATE_STOPPING && time >= 0.05f) {
        state = STATE_READY;
        time = 0;
        active = false;
    }
}

void ColumnAlert::Render(Renderer& r) {
    if (!active) return;
    strip.ClearNodes();
    strip.SetOpacity(1);
    // 120 units and invisible at strength 0; 720 units and brightest at the bottom at 1.
    float s = strength;
    float h = 720 * s + 120 * (1 - s);
    for (int i = 0; i < kAlertNodes; ++i) {
        float f = float(i) / float(kAlertNodes - 1);
        float y = base.y - h * f;
        float u = 0.025f * f - 0.1f * age;  // scrolls at 0.1 per second
        // Alpha falls with the square of the height: at strength 0.5 the strip is 420 units high,
        // and node 3 (f = 3/7), 180 units up, gets 90 * 0.82, about 73.
        unsigned c = WithAlpha(ModulateColor(0xFF002A, 0xFF4800, f), 180 * s * (1 - f * f));
        strip.AddNode(Vector3(base.x - width / 2, y, base.z), Vector3(base.x + width / 2, y, base.z), Vector2(u, 0),
                      Vector2(u, 1), c, c, 2);
    }
    strip.Render(r);
}

// ---------------------------------------------------------------- ColumnSweep

ColumnSweep::ColumnSweep() : width(0), progress(0), state(STATE_NEW), time(0) {}

void ColumnSweep::Initialize(VertexBuffer* vb) {
    AnimationData sheet;
    GetAnimResource("death_sweep", sheet);
    strip.SetAnimation(sheet);
    strip.SetVertexBuffer(vb);
    strip.SetShader(18);
    strip.Reserve(kSweepNodes, 2);
    state = STATE_READY;
}

void ColumnSweep::Start(float delay) {
    if (state == STATE_NEW) return;
    state = STATE_SWEEPING;
    time = -delay;
    // The strip is centred on x = 0 and 30% wider than the board, so it overhangs by 15% of the
    // board's width on each side.
    width = 1.3f * (gMaxPos.x - gMinPos.x);
    progress = 0;
    active = true;
}

void ColumnSweep::Simulate(float dt) {
    time += dt;
    // Until the delay is over progress stays 0, which Render turns into a band of no height.
    if (state != STATE_SWEEPING || time <= 0) return;
    progress = std::fmin(time, 1.0f);
    if (time >= 1) {
        state = STATE_READY;
        active = false;
    }
}

void ColumnSweep::Render(Renderer& r) {
    if (!active) return;
    strip.ClearNodes();
    strip.SetOpacity(1);
    // The top edge rises to 2048 units above the bottom; the texture stays put on the screen.
    float a = (1 - progress) * (1 - progress) * (1 - progress);
    float h = 2048 * (1 - a);
    for (int i = 0; i < kSweepNodes; ++i) {
        float t = float(i) / float(kSweepNodes - 1);
        float y = gMaxPos.y - h * (1 - t);
        float v = 0.2f * y / 1024;
        // t runs from 0 at the top edge to 1 at the bottom. The eighth power keeps the soft edge
        // short: alpha is 0 at the first node, 42% at the second and nearly full soon after.
        float edge = 1 - std::pow(1 - t, 8.0f);
        // The exponent drops from 2 to 1 during the sweep, so the blend weight at mid-height moves
        // from 0.25 to 0.5.
        unsigned c = WithAlpha(ModulateColor(0xFF3766, 0x2717FF, std::pow(t, 2 - progress)),
                               255 * edge * (1 - progress * progress));
        strip.AddNode(Vector3(width / 2, y, 0), Vector3(-width / 2, y, 0), Vector2(0, v), Vector2(1, v), c, c, 2);
    }
    strip.Render(r);
}

// ---------------------------------------------------------------- ColumnHit

ColumnHit::ColumnHit() : base(0, 0, 0), width(0), state(STATE_NEW), time(0) {}

void ColumnHit::Initialize(VertexBuffer* vb) {
    GetAnimResource("symbols", symbolSheet);
    GetAnimResource("hit_line", lineSheet);
    // One start takes 22 particles, 10 lines and 12 symbols; the other 10 give room for a start
    // that overlaps an earlier burst.
    FillParticlePool(particles, 32, vb, 3);
    angles.EnsureCapacity(12);
    state = STATE_READY;
    active = false;
}

void ColumnHit::Start(const Vector3& at, float w, float delay) {
    if (state == STATE_NEW) return;
    // Lines fanning upwards, 105 to 75 degrees.
    FanAngles(angles, 105, 30, 10);
    for (int i = 0; i < 10; ++i) {
        float c = R();
        float theta = angles[i];
        Particle* p = particles.FirstInactive();
        if (!p) continue;
        float d = R();
        // Lines follow each other by 0.03 s, the last one 0.27 s after the delay.
        p->Start(0.25f + 0.05f * d, delay + 0.03f * float(i));
        p->ClearControls();
        LineLook(*p, lineSheet);
        float wl = 0.3f + 0.1f * c;
        bool odd = (i & 1) != 0;
        float wx = odd ? wl : 2.5f * wl;
        float wy = odd ? 0.75f * wl : wl;
        p->AddScale(0, Vector3(wx, wy, 1));
        p->AddScale(0.5f, Vector3(2 * wx, wy, 1));
        p->AddScale(1, Vector3(3 * wx, 0, 1));
        p->AddAngle(0, Vector3(0, 0, theta));
        // Starts below the base and moves up: at 90 degrees a line begins 64 units under it and
        // rises at 32 units a second.
        p->pos = at + Vector3(116 * std::cos(theta), 64 * std::sin(theta), 0);
        p->vel = Vector3(32 * std::cos(theta), -32 * std::sin(theta), 0);
    }
    // Symbols thrown up the column, the later ones faster.
    FanAngles(angles, 105, 30, 12);
    for (int i = 0; i < 12; ++i) {
        float b = R(), c = R(), d = R();
        Particle* p = particles.FirstInactive();
        if (!p) continue;
        float e = R();
        p->Start(0.75f + 0.5f * e, delay);
        p->ClearControls();
        // Swings 18 to 54 degrees to each side, beginning on a random one.
        SymbolKeys(*p, symbolSheet, (0.1f * kPi + 0.2f * kPi * c) * Sign(2 * d - 1));
        p->AddFade(0, 0.8f);
        p->AddFade(0.7f, 0.8f);
        p->AddFade(1, 0);
        // Squaring b favours small symbols: b = 0.5 gives 0.35, well below the middle of the range
        // 0.2 to 0.8.
        float z = 0.2f + 0.6f * b * b;
        p->AddScale(0, Vector3(z, z, 1));
        p->pos = at + Vector3(0, 64, 0);
        p->drag = 4;
        // The first symbol leaves at 175 to 250 units a second, the last at 1375 to 1450; drag
        // then slows them.
        float m = 200 + 1200 * std::pow(float(i) / 11, 1.5f) + (75 * R() - 25);
        p->vel = Vector3(m * std::cos(angles[i]), -m * std::sin(angles[i]), 0);
    }
    base = at;
    width = w;
    state = STATE_RISING;
    time = -delay;
    active = true;
}

void ColumnHit::Simulate(float dt) {
    time += dt;
    if (state == STATE_RISING && time >= 0.1f) {
        state = STATE_HOLDING;
        // Starting below zero makes the hold last 0.95 s, from -0.75 to 0.2.
        time = -0.75f;
    } else if (state == STATE_HOLDING && time >= 0.2f) {
        state = STATE_WAITING;
        time = 0;
    }
    particles.Simulate(dt);
    // At least 1.05 s have passed since the delay ended, so even the last line's extra 0.27 s is
    // over and a count of zero means the burst has finished, not that it has yet to begin.
    if (state == STATE_WAITING && particles.CountActive() == 0) {
        state = STATE_READY;
        active = false;
    }
}

void ColumnHit::Render(Renderer& r) {
    if (active) particles.Render(r);
}

// ---------------------------------------------------------------- ColumnDeath

ColumnDeath::ColumnDeath()
    : from(0, 0, 0),
      tiltX(kPi / 4),
      tiltY(0.4f * kPi),
      spin(0),
      state(STATE_NEW),
      fadeTime(0),
      flightTime(0),
      withBurst(false) {}

void ColumnDeath::Initialize(VertexBuffer* vb) {
    GetAnimResource("symbols", symbolSheet);
    GetAnimResource("hit_line", lineSheet);
    // An untextured black board-sized sprite.
    AnimationData flat;
    flat.du = flat.dv = 1.0f / 32;
    flat.frames = flat.framesX = flat.framesY = 1;
    shade.SetVertexBuffer(vb);
    shade.SetAnimation(flat);
    shade.SetShader(10);
    shade.SetOrigin(Vector2(0.5f, 0.5f));
    shade.SetSize(Vector2(gMaxPos.x - gMinPos.x + 12, gMaxPos.y - gMinPos.y + 12));
    shade.SetPos(Vector3(0, 0, 0));
    brick.Initialize(vb);
    angles.EnsureCapacity(32);
    state = STATE_READY;
    active = false;
}

void ColumnDeath::Start(const BrickMesh& source, const Vector3&, float, bool burst, float delay) {
    if (state == STATE_NEW) return;
    if (burst) {
        // A burst needs 56 of these 64 particles, 24 lines and 32 symbols.
        FillParticlePool(particles, 64, shade.GetVertexBuffer(), 3);
    } else {
        // Without a burst the pool is emptied, so STATE_WAITING finds no active particle and ends
        // at once.
        particles.drawList.UnlinkAll();
        particles.objects.Purge();
    }
    brick = source;
    from = brick.GetTransform().GetPos();
    // Keeps the brick's position but drops any rotation, because Fly builds each pose from an
    // upright one.
    Nox::Transform upright;
    upright.SetPos(from);
    brick.SetTransform(upright);
    shade.SetOpacity(0);
    tiltX = kPi / 4;
    tiltY = 0.4f * kPi;
    float c = g_rng.GenerateF32(), d = g_rng.GenerateF32();
    // Between 225 and 405 degrees over the whole flight, in either direction.
    spin = Sign(2 * c - 1) * (kPi * d + 1.25f * kPi);
    state = STATE_FLYING;
    fadeTime = flightTime = -delay;
    withBurst = burst;
    active = true;
}

void ColumnDeath::Fly() {
    float a = std::fmin(flightTime / 0.8f, 1.0f);
    // Reaches 1 after a tenth of the flight, 0.08 s, so the move off the board is quick.
    float o = Clamp01(a / 0.1f);
    const Nox::MeshData* data = brick.GetMesh().GetMeshData();
    float d = data ? (data->GetBoundsMax().z - data->GetBoundsMin().z) / 2 : 0.0f;
    // Drops by a brick height, then swings towards the screen centre and the viewer.
    Vector3 p0(from.x, from.y, from.z - o * gBrickH - d);
    Vector3 p1(0, 0, -d / 2);
    Vector3 p2(0, 0, -0.8f * gViewDepth);
    // A quadratic Bezier curve: p1 only bends the path, which at a = 0.5 weighs the three points
    // 0.25, 0.5 and 0.25.
    Vector3 pivot = p0 * ((1 - a) * (1 - a)) + p1 * (2 * a * (1 - a)) + p2 * (a * a);
    // Peaks at a = 0.4, passes zero at 0.8 and ends at -0.71, so the brick tilts one way and then
    // back past upright.
    float tumble = std::sin(1.25f * kPi * a);
    Nox::Transform t;
    // The pivot lies half the mesh depth in front of the brick's position. Adding d back makes the
    // first pose equal the starting position, without a jump.
    t.SetPos(pivot + Vector3(0, 0, d));
    t.Rotate(Vector3(1, 0, 0), pivot, tiltX * tumble);
    t.Rotate(Vector3(0, 1, 0), pivot, tiltY * tumble);
    t.Rotate(Vector3(0, 0, 1), pivot, spin * a);
    brick.SetTransform(t);
    // Fly goes on running after the impact with a held at 1; the state test keeps it from
    // overwriting the fading shade.
    if (state <= STATE_FLYING) shade.SetOpacity(0.5f * a * a);  // the screen darkens as the brick comes
}

void ColumnDeath::Simulate(float dt) {
    if (!active) return;  // a finished flight must not burst again
    fadeTime += dt;
    flightTime += dt;
    if (flightTime > 0) Fly();
    if (state <= STATE_FLYING && flightTime >= 0.8f) {
        state = STATE_SHADED;
        // Holds the shade for 0.25 s before its two-second fade begins.
        fadeTime = -0.25f;
        if (withBurst) {
            shade.SetOpacity(1);
            StartParticles(0);
            ShakeScreen(12, 2.5f, 0);
            Sound::PostEvent(SND_COLUMN_DEATH, 0);
        }
    }
    if (state == STATE_SHADED && fadeTime > 0) {
        shade.SetOpacity(std::fmax(1 - fadeTime / 2, 0.0f));
        if (fadeTime >= 2) {
            state = STATE_WAITING;
            fadeTime = 0;
        }
    }
    particles.Simulate(dt);
    // The last symbol can end 1.98 s after the impact, before the shade's 2.25 s are up, so this
    // wait is normally short.
    if (state == STATE_WAITING && particles.CountActive() == 0) {
        state = STATE_READY;
        active = false;
    }
}

void ColumnDeath::StartParticles(float delay) {
    RingAngles(angles, 24);
    for (int i = 0; i < 24; ++i) {
        float b = R();
        float theta = angles[i];
        Particle* p = TakeParticle(particles, 0.75f, delay + 0.5f * float(i) / 24);
        if (!p) continue;
        LineLook(*p, lineSheet);
        float w = 0.5f + 0.2f * b;
        float wx = (i & 1) ? 1.5f * w : 2.5f * w;
        float wy = 1.5f * w;
        p->AddScale(0, Vector3(0, 0, 1));
        p->AddScale(0.2f, Vector3(wx, wy, 1));
        p->AddScale(1, Vector3(2 * wx, 0, 1));
        p->AddAngle(0, Vector3(0, 0, theta));
        p->pos = Vector3(0, 0, 0);
        p->vel = Vector3(128 * std::cos(theta), -128 * std::sin(theta), 0);
    }
    RingAngles(angles, 32);
    for (int i = 0; i < 32; ++i) {
        float a = R(), b = R(), c = R();
        Particle* p = particles.FirstInactive();
        if (!p) continue;
        float d = R();
        p->Start(1 + 0.5f * d, delay + float(i) / 64);
        p->ClearControls();
        SymbolKeys(*p, symbolSheet, (0.1f * kPi + 0.2f * kPi * b) * Sign(2 * c - 1));
        p->AddFade(0, 1);
        p->AddFade(1, 1);
        float z = 0.3f + 0.15f * a * a;
        p->AddScale(0, Vector3(z, z, 1));
        // Symbols keep full opacity and vanish by shrinking over the last 15% of their life.
        p->AddScale(0.85f, Vector3(z, z, 1));
        p->AddScale(1, Vector3(0, 0, 1));
        p->pos = Vector3(0, 0, 0);
        // Out of the screen plane, towards the viewer.
        float theta = angles[i];
        // Tilts the direction 45 to 85.5 degrees out of the screen plane. The vector has length 1,
        // so every symbol flies at 1200 units a second, at least 848 of them towards the viewer.
        float psi = kPi * (0.25f + 0.225f * g_rng.GenerateF32());
        p->vel = Vector3(std::cos(theta) * std::cos(psi), -std::sin(theta) * std::cos(psi), -std::sin(psi)) * 1200.0f;
    }
}

void ColumnDeath::Render(Renderer& r) {
    if (!active) return;
    r.SetDepthTest(DT_OFF);
    // Drawn before the brick and the particles so that it darkens only what lies behind them.
    if (withBurst) shade.Render(r);
    if (state <= STATE_FLYING) {
        r.SetDepthTest(DT_READWRITE);
        brick.Render(r);
    }
    if (withBurst) {
        r.SetDepthTest(DT_OFF);
        particles.Render(r);
    }
}

// ---------------------------------------------------------------- SpeedOverlay

namespace {

const unsigned kDojoTints[5] = {0xFFFFB21E, 0xFFFF296A, 0xFF54FFD9, 0xFFFF2913, 0xFFFF9D4E};

}  // namespace

SpeedOverlay::SpeedOverlay() : strength(0), carry(0), tint(kDojoTints[0]) {}

void SpeedOverlay::Initialize(VertexBuffer* vb) {
    AnimationData sheet;
    GetAnimResource("ember", sheet);
    // Embers live up to 2.5 s, so at 20 a second about 50 are alive at once and the pool suffices
    // at strength 1.
    FillParticlePool(embers, 64, vb, 4);
    for (int i = 0; i < embers.Count(); ++i) {
        embers[i].SetAnimation(sheet);
        embers[i].SetShader(9);
    }
    tint = kDojoTints[0];
    strength = 0;
    carry = 0;
}

void SpeedOverlay::SetDojo(int index) {
    if (index >= 0 && index < 5) tint = kDojoTints[index];
}

void SpeedOverlay::SetParam(float s) {
    strength = s;
    active = true;
}

void SpeedOverlay::Simulate(float dt) {
    if (!active) return;
    // At strength 1 and 60 steps a second each step adds a third of an ember, so one appears about
    // every third step.
    float want = carry + strength * 20 * dt;  // up to 20 embers a second
    int n = int(want);
    carry = want - float(n);
    for (int k = 0; k < n; ++k) {
        // Emit uses the particle it takes without a check, so a free one must exist here. Embers
        // that find no place are dropped, not carried over.
        if (!embers.FirstInactive()) break;
        Emit(k, n, dt);
    }
    embers.Simulate(dt);
}

void SpeedOverlay::Emit(int k, int n, float dt) {
    float e = R();
    Vector3 hsv = RGBtoHSV(tint);
    // Shifts the hue by up to 15 degrees either way. fmod keeps the sign, hence the added turn:
    // -10 becomes 350.
    float h = hsv.x + 30 * R() - 15;
    h = std::fmod(h, 360.0f);
    if (h < 0) h += 360;
    unsigned colour = HSVtoRGB(h, hsv.y, hsv.z);
    float l = R();
    Particle* p = TakeParticle(embers, 1.5f + l, float(k) * dt / float(n));  // spread over the step
    // One draw sets opacity and size together: the largest embers (0.125) are the faintest (0.45),
    // the smallest (0.075) the strongest (0.8).
    float q = 0.8f - 0.35f * e;
    p->AddFade(0, 0);
    p->AddFade(0.2f, q);
    p->AddFade(0.7f, q);
    p->AddFade(1, q);
    float z = 0.125f * e + 0.075f * (1 - e);
    p->AddScale(0, Vector3(z, z, z));
    p->AddScale(0.6f, Vector3(z, z, z));
    p->AddScale(1, Vector3(0, 0, 0));
    p->AddColor(0, int(colour & 0xFFFFFF));
    // Each draw gets its own variable, since the order in which constructor arguments are
    // evaluated is not fixed and the random sequence would depend on it.
    float r1 = R(), r2 = R(), r3 = R(), r4 = R(), r5 = R(), r6 = R();
    p->pos = Vector3(gMinPos.x + (gMaxPos.x - gMinPos.x) * r1, gMinPos.y + (gMaxPos.y - gMinPos.y) * r2, 0);
    p->vel = Vector3(60 * (2 * r3 - 1), 60 * (0.5f * r4 - 0.25f), 0);
    p->acc = Vector3(100 * (2 * r5 - 1), 100 * (2 * r6 - 1), 0);
}

void SpeedOverlay::Render(Renderer& r) {
    if (active) embers.Render(r);
}
