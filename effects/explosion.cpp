/*
 * Runs two particle shows, a bomb blast and a repeating fireworks display. Start lays out a whole
 * blast at once, each particle with its own delay, so Simulate only advances it, shakes the screen
 * once and waits for the last cloud. Fireworks grow as they run: Simulate asks Emit for bursts,
 * and their sparks ask for children as they age or end. Both use pools filled in Initialize and
 * leave out what finds no free slot.
 */
#include "effects/explosion.h"

#include <cmath>

#include "effects/board_particles.h"
#include "foundation/color.h"
#include "foundation/rng.h"
#include "foundation/transform.h"
#include "graphics/camera.h"
#include "graphics/resource_lookup.h"
#include "shell/game_clock.h"
#include "shell/sound.h"
#include "shell/view_state.h"

namespace {

const float kPi = 3.14159265f;
const float kTiny = 2.220446e-16f;  // below this squared length a vector is not normalised

float R() { return g_rngFast.GenerateF32(); }

float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// A vector too short to have a direction comes back unchanged, which avoids a division by zero.
Vector3 NormalizedOrSame(const Vector3& v) {
    float sq = LengthSquared(v);
    return sq >= kTiny ? v / std::sqrt(sq) : v;
}

void Look(Particle& p, const AnimationData& sheet, int shader, const Vector2& origin) {
    p.SetAnimation(sheet);
    p.SetShader(shader);
    p.GetSprite().SetOrigin(origin);
}

// Colour as the particle's key tracks take it: 0xRRGGBB.
int Rgb(unsigned argb) { return int(argb & 0xFFFFFF); }

}  // namespace

// ---------------------------------------------------------------- Explosion::Cloud

Explosion::Cloud::Cloud() : glowDelay(0), glowHue(23), shade(0xFFFFFFFF) {}

void Explosion::Cloud::Initialize(VertexBuffer* vb) {
    Particle::Initialize(vb);
    glow.SetVertexBuffer(vb);
    glow.SetShader(18);
    glow.SetOrigin(Vector2(0.5f, 0.5f));
    glowDelay = 0;
    glowHue = 23;
    shade = 0xFFFFFFFF;
}

void Explosion::Cloud::Draw(const Nox::Transform& world, const Vector3& s, float opacity, int f, unsigned int,
                            Renderer& r) {
    // Clouds keep a shade of their own instead of the particle's colour.
    sprite.SetTransform(world);
    sprite.SetOpacity(opacity);
    sprite.SetScale(Vector2(s.x, s.y));
    sprite.SetFrame(f);
    sprite.SetColor(shade);
    sprite.Render(r);
}

// Draw has to run first in the same frame, because the glow copies the transform, scale and
// opacity that it left on the sprite.
void Explosion::Cloud::DrawGlow(Renderer& r) {
    if (time <= 0) return;
    float a = 0.7f * glowDelay;
    // q is how far the life is past the glow's start. With glowDelay 0.5 the start is at 0.35; at
    // param 0.5, q = 0.15 gives c = 0.5 and b = 0.67, so saturation 0.75 and brightness 0.44.
    float q = param - a;
    float c = q < 0 ? 1.0f : 1 - std::fmin(q / 0.3f, 1.0f);
    float b = q < 0 ? 1.0f : 1 - std::fmin(q / std::fmin(0.8f - a, 1.0f), 1.0f);
    // The core switches on white, takes its hue and darkens to black.
    glow.SetAnimation(sprite.GetAnimation());
    glow.SetTransform(sprite.GetTransform());
    glow.SetScale(sprite.GetScale());
    glow.SetFrame(1);
    // Before the start q is negative and the glow is invisible; it then comes in over 3 percent of
    // the life.
    glow.SetOpacity(sprite.GetOpacity() * Clamp01(q / 0.03f));
    glow.SetColor(HSVtoRGB(glowHue, 1 - c * c, b * b));
    glow.Render(r);
}

// ---------------------------------------------------------------- Explosion

Explosion::Explosion() : state(STATE_NEW), time(0) {}

void Explosion::Initialize(VertexBuffer* vb) {
    AnimationData cloudSheet;
    GetAnimResource("explosion", cloudSheet);
    // One blast takes 5 * 12 = 60 clouds, so two fit. It also takes 2 + 1 + 18 = 21 of the 32
    // sparks, so a second overlapping blast loses some streaks.
    FillParticlePool(clouds, 128, vb, 12);
    for (int i = 0; i < clouds.Count(); ++i) {
        clouds[i].SetAnimation(cloudSheet);
        clouds[i].SetShader(16);
    }
    GetAnimResource("ember", emberSheet);
    GetAnimResource("shockwave", waveSheet);
    GetAnimResource("blast", blastSheet);
    FillParticlePool(sparks, 32, vb, 3);
    // Room for the 5 plume angles and the 18 streak angles, which share this array.
    angles.EnsureCapacity(23);
    state = STATE_READY;
    time = 0;
}

// The order matters: StartPlumes empties angles, and StartStreaks appends to what it left there.
// Only the position is used.
void Explosion::Start(const Vector<float, 3>& at, const Vector<float, 3>&, const Vector<float, 2>&) {
    if (state == STATE_NEW) return;
    StartEmbers(at);
    StartPlumes(at);
    StartStreaks(at);
    state = STATE_RUNNING;
    time = 0;
    active = true;
}

void Explosion::StartEmbers(const Vector3& at) {
    const Vector2 centred(0.5f, 0.5f);
    for (int k = 0; k < 2; ++k) {
        Particle* p = TakeParticle(sparks, 0.5f, 0.1f);
        if (!p) continue;
        Look(*p, emberSheet, 2, centred);
        p->AddPos(0, at);
        p->AddFade(0, 1);
        p->AddFade(1, 0);
        p->AddScale(0, Vector3(14, 14, 1));
    }
    if (Particle* p = TakeParticle(sparks, 0.2f, 0.4f)) {
        Look(*p, waveSheet, 2, centred);
        p->AddPos(0, at);
        p->AddFade(0, 1);
        p->AddFade(0.5f, 1);
        p->AddFade(1, 0);
        p->AddScale(0, Vector3(0, 0, 1));
        p->AddScale(1, Vector3(5, 5, 1));
    }
}

void Explosion::StartPlumes(const Vector3& at) {
    // Aim at the screen centre: a bomb at the centre fans its plumes over a
    // full turn, one 320 or more units away over 0.35 of a turn.
    Vector3 d = Vector3(0, 0, 0) - at;
    float l = Length(d);
    Vector3 dir = l * l >= kTiny ? d / l : d;
    // Cubing h below keeps the fan nearly full close to the centre: 160 units away gives 0.5 cubed
    // = 0.125 and a spread of 0.92 of a turn.
    float h = Clamp01(l / 320);
    h = h * h * h;
    float phi0 = std::atan2(-dir.y, dir.x);
    // Sets vertical directions by hand. A bomb exactly at the centre has a zero direction and
    // takes the first case.
    if (std::fabs(dir.x) < 1.1920929e-7f) phi0 = dir.y >= 0 ? -kPi / 2 : kPi / 2;
    R();  // drawn and not used, to keep the sequence of draws

    // Five slots share the spread around phi0, and each angle moves by up to 0.2 of a slot. The
    // slots are 72 degrees apart at the centre and about 25 from 320 units on.
    angles.RemoveAll();
    for (int i = 0; i < 5; ++i)
        angles.Push(phi0 + 2 * kPi * (1 - 0.65f * h) * ((float(i) + 0.4f * R() - 0.2f) / 5 - 0.5f));
    ShuffleArray(g_rngFast, angles, 5);

    // The plume is 300 units long for a bomb at the centre and 320 + 225 = 545 for one 320 units
    // away.
    float reach = l * h + 300 * (1 - 0.25f * h);
    for (int i = 0; i < 5; ++i) {
        float theta = angles[i];
        for (int j = 0; j < 12; ++j) {
            float m = float(j) / 11;
            Cloud* c = clouds.FirstInactive();
            if (!c) break;
            // Separate declarators fix the order of the draws; as arguments of one call their
            // order would be unspecified.
            float rc = R(), re = R(), ro = R(), rf = R();
            c->Start((3 - 1.25f * m) * (0.8f + 0.6f * rc), 0.15f + 1.25f * float(j) / 12 + 0.4f * float(i) / 5);
            c->ClearControls();
            float g = R();
            // Clouds get smaller along the plume: the base size falls from 0.7 at m = 0 to 0.07 at
            // the tip, give or take 10 percent.
            float v = (2 - 1.8f * (1 - std::pow(1 - m, 3.0f))) * 0.35f * (0.9f + 0.2f * re);
            // Twelve keys sample two curves. Opacity holds and then drops, while the width goes
            // from 0.15 v to 1.55 v, most of it early: 1.44 v at t = 3/11.
            for (int k = 0; k < 12; ++k) {
                float t = float(k) / 11;
                c->AddFade(t, 1 - std::pow(t, 2 + 4 * g));
                float w = v * (0.15f + 1.4f * (1 - std::pow(1 - t, 8.0f)));
                c->AddScale(t, Vector3(w, w, v));
            }
            float alpha = (2 * ro - 1) * kPi;
            c->AddAngle(0, Vector3(0, 0, alpha));
            c->AddAngle(1, Vector3(0, 0, alpha + 0.05f * kPi * (2 * rf - 1)));
            c->AddFrame(0, 0);
            c->glowHue = 10 + 25 * R();
            c->shade = ModulateColor(0xFFFFFFFF, 0xFF919191, R());
            // Stays at or below 0.5, which keeps the fade length 0.8 - a in DrawGlow at 0.45 or
            // more. The higher power towards the tip favours early glows.
            c->glowDelay = 0.5f * std::pow(R(), 1 + m);
            // Later clouds stand further along the plume, curled sideways and
            // nearer the viewer.
            float along = reach * (1 - std::pow(1 - m, 5.0f));
            float side = 75 * m * std::fabs(std::cos(theta));
            // With this sign the y part of the sideways shift is side * |cos(theta)|, so plumes to
            // the left and to the right both curl towards +y.
            float sigma = std::cos(theta) > 0 ? -1.0f : 1.0f;
            c->pos = Vector3(at.x + along * std::cos(theta) - side * sigma * std::sin(theta),
                             at.y - along * std::sin(theta) - side * sigma * std::cos(theta),
                             at.z - 32 - 0.4f * gViewDepth * std::sin(kPi * m / 2));
        }
    }
}

void Explosion::StartStreaks(const Vector3& at) {
    float v = R();
    // Two turns of nine angles in steps of 40 degrees. The integer j / 9 shifts the second turn by
    // half a step: j = 9 gives 9.5 * 40 = 380 degrees, midway between j = 0 and j = 1.
    for (int j = 0; j < 18; ++j)
        angles.Push(2 * kPi * v + (float(j) + 0.5f * float(j / 9) + 0.4f * R() - 0.2f) * 4 * kPi / 18);
    ShuffleArray(g_rngFast, angles, 5);

    const Vector3 eye = g_cam.GetPos();
    for (int j = 0; j < 18; ++j) {
        float c = float(j) / 17;
        float phi = angles[j];
        // The targets circle the origin, not the bomb, so a blast off the centre has longer
        // streaks on one side.
        Vector3 target(600 * std::cos(phi), -600 * std::sin(phi), -(0.1f + 0.3f * c) * gViewDepth);
        Vector3 d = target - at;
        float dist = Length(d);
        Vector3 dir = dist * dist >= kTiny ? d / dist : d;
        Particle* p = TakeParticle(sparks, 0.3f + 0.4f * c, 0.25f + 0.15f * c);
        if (!p) continue;
        // The streak grows from its left end along its flight line.
        Look(*p, blastSheet, 18, Vector2(0, 0.5f));
        p->AddFade(0, 1);
        p->AddFade(0.8f, 1);
        p->AddFade(1, 0);
        float k = 0.25f * (1 + c);
        // The length as a multiple of the picture's width, covering 0.8 to 1.4 times the distance.
        // A sheet without width gives 0 instead of a division by zero.
        float len = blastSheet.width > 0 ? (0.8f + 0.6f * c) * dist / float(blastSheet.width) : 0.0f;
        p->AddScale(0, Vector3(0, 0, 1));
        p->AddScale(0.15f, Vector3(len, 1.5f * k, 1));
        p->AddScale(1, Vector3(len, 0.1f * k, 1));
        p->AddColor(0, Rgb(ModulateColor(0xFFFFE3A6, 0xFFFF761A, R())));
        p->pos = at - dir * 64.0f;
        // Lies along its flight line and faces the camera.
        Vector3 y = NormalizedOrSame(Cross(p->pos - eye, dir));
        // dir and y are already perpendicular, so this completes a right-angled frame for the
        // rotation rows.
        Vector3 z = NormalizedOrSame(Cross(dir, y));
        Nox::Transform facing;
        facing.SetRow(0, dir);
        facing.SetRow(1, y);
        facing.SetRow(2, z);
        p->SetRotation(facing);
    }
}

void Explosion::Simulate(float dt) {
    if (state < STATE_RUNNING) return;
    time += dt;
    // The change of state limits the shake to one per start. STATE_SHAKEN has to rank above
    // STATE_RUNNING, because Simulate and Render return for anything below that.
    if (state == STATE_RUNNING && time > 0.5f) {
        state = STATE_SHAKEN;
        ShakeScreen(20, 1.5f, 0);
    }
    sparks.Simulate(dt);
    clouds.Simulate(dt);
    if (clouds.CountActive() == 0) {
        state = STATE_READY;
        time = 0;
        active = false;
    }
}

void Explosion::Frame() { clouds.Frame(); }

void Explosion::Render(Renderer& r) {
    if (state < STATE_RUNNING) return;
    // All clouds are drawn before the first glow, so a cloud is not painted over its neighbour's
    // core.
    for (int i = 0; i < clouds.Count(); ++i)
        if (clouds[i].active) clouds[i].Render(r);
    for (int i = 0; i < clouds.Count(); ++i)
        if (clouds[i].active) clouds[i].DrawGlow(r);
    sparks.Render(r);
}

// ---------------------------------------------------------------- Fireworks

Fireworks::Fireworks() : rectMin(0, 0, 0), rectMax(0, 0, 0), state(0), age(0), nextBurst(0) {}

void Fireworks::Initialize(VertexBuffer* vb) {
    AnimationData sheet;
    GetAnimResource("fireworks", sheet);
    // One trails burst can hold about 12 + 12 * 16 * 0.9 = 185 sparks: 12 parents, each leaving up
    // to 16 children a second that live 0.9 s.
    FillParticlePool(sparks, 400, vb, 3);
    for (int i = 0; i < sparks.Count(); ++i) {
        sparks[i].SetAnimation(sheet);
        sparks[i].SetShader(9);
    }
    state = 0;
    age = 0;
    nextBurst = 0;
    active = false;
}

void Fireworks::Start(const Vector<float, 3>& min, const Vector<float, 3>& max) {
    // Sparks cut off here leave no flash, since Simulate emits one only for a spark that ends
    // during its own step.
    for (int i = 0; i < sparks.Count(); ++i) sparks[i].active = false;
    rectMin = min;
    rectMax = max;
    state = 2;
    age = 0;
    nextBurst = 0;
    active = true;
}

Fireworks::Spark* Fireworks::TakeSpark(float lifetime, float delay, int kind) {
    Spark* s = TakeParticle(sparks, lifetime, delay);
    if (!s) return nullptr;
    // Simulate reads the kind back from the id. The two counters are cleared because a pooled
    // spark may still hold those of its last use.
    s->SetId(kind);
    s->rate = 0;
    s->emitted = 0;
    return s;
}

void Fireworks::Emit(const Vector<float, 3>& at, Spark* parent, int kind) {
    const Vector3 point = at;  // at may be a spark of the pool that is taken below
    if (kind < 0) kind = int(g_rngFast.GenerateU32() % 3);
    static const float kHues[6] = {30, 48, 174, 202, 287, 336};
    float spin = 2 * kPi * R();
    float hue = kHues[g_rngFast.GenerateU32() % 6];

    if (kind == FIREWORK_BURST || kind == FIREWORK_TRAILS || kind == FIREWORK_CRACKLE) {
        EmitBurst(point, kind, spin, hue);
        return;
    }
    if (kind == FIREWORK_FLASH) {
        Spark* s = TakeSpark(0.15f, 0, kind);
        if (!s) return;
        s->AddFade(0, 1);
        s->AddFade(1, 0);
        float size = 1 + 0.9f * R();
        s->AddScale(0, Vector3(size, size, size));
        s->AddAngle(0, Vector3(0, 0, 2 * kPi * R()));
        s->AddColor(0, 0xFFFFFF);
        s->pos = point;
    } else if (kind == FIREWORK_TRAIL) {
        Vector3 vel(0, 0, 0);
        float drag = 0;
        unsigned colour = 0xFFFFFFFF;
        // The child keeps 0.9 of the parent's velocity but has more drag, 2.5 + 3 = 5.5 behind a
        // trails spark, so it falls back. Without a parent it starts at rest in white.
        if (parent) {
            vel = parent->vel * 0.9f;
            drag = parent->drag + 3;
            colour = VecToRGB(parent->color);
        }
        Spark* s = TakeSpark(0.9f, 0, kind);
        if (!s) return;
        s->AddFade(0, 1);
        s->AddFade(0.5f, 1);
        s->AddFade(1, 0);
        float size = 0.5f + 0.1f * R();
        s->AddScale(0, Vector3(size, size, size));
        s->AddAngle(0, Vector3(0, 0, 2 * kPi * R()));
        s->AddColor(0, Rgb(colour));
        s->AddColor(1, 0xFFFFFF);
        s->pos = point;
        s->vel = vel;
        s->drag = drag;
        float ax = 200 * R() - 100;
        float ay = 200 * R() - 100;
        s->acc = Vector3(ax, ay, 0);
    } else if (kind == FIREWORK_SPARKLE) {
        Spark* s = TakeSpark(0.15f + 0.1f * R(), 0, kind);
        if (!s) return;
        s->AddFade(0, 1);
        s->AddFade(0.8f, 1);
        s->AddFade(1, 0);
        float size = 0.5f + 0.1f * R();
        s->AddScale(0, Vector3(size, size, size));
        s->AddAngle(0, Vector3(0, 0, 2 * kPi * R()));
        s->AddColor(0, 0xFFFFFF);
        s->AddColor(1, 0xFFAB3F);  // white turning orange
        s->pos = point;
        float vx = 128 * R() - 64;
        float vy = 128 * R() - 64;
        s->vel = Vector3(vx, vy, 0);
    }
}

void Fireworks::EmitBurst(const Vector3& point, int kind, float spin, float hue) {
    const bool ring = kind == FIREWORK_BURST;
    const int count = ring ? 48 : 12;
    // One base speed of 250 to 550 for the whole burst keeps its sparks together as a shell; each
    // adds up to 20 percent of its own.
    const float b = ring ? 250 + 300 * R() : 0.0f;
    const float speed = kind == FIREWORK_TRAILS ? 500.0f : 200.0f;
    for (int i = 0; i < count; ++i) {
        float u = R(), v = R();
        Spark* s = TakeSpark(ring ? 0.5f + 0.4f * u : 0.5f + u, 0.02f * v, kind);
        if (!s) break;  // the pool is full: the rest of the burst is skipped
        s->AddFade(0, 1);
        s->AddFade(ring ? 0.75f : 0.5f, 1);
        s->AddFade(1, 0);
        float size = ring ? 0.75f + 0.25f * R() : 1 + 0.2f * R();
        s->AddScale(0, Vector3(size, size, size));
        s->AddAngle(0, Vector3(0, 0, 2 * kPi * R()));
        s->AddColor(0, Rgb(HSVtoRGB(hue + 32 * R() - 16, 0.75f, 1)));
        s->AddFrame(0, 0);
        // Points spread over a sphere along a spiral.
        float w = float(i) / float(count - 1);
        float a1 = 4 * kPi * w;
        // n has length 1 for any a1 and a2, so each spark starts exactly 24 units from the point.
        // The count is 48 or 12, so the division by count - 1 is always valid.
        float a2 = spin + (ring ? 48 : 64) * kPi * w;
        Vector3 n(std::cos(a1) * std::cos(a2), std::sin(a1), -std::cos(a1) * std::sin(a2));
        s->pos = point + n * 24.0f;
        if (ring) {
            s->vel = n * (b + 0.2f * b * R());
            s->drag = 2;
            continue;
        }
        s->vel = NormalizedOrSame(s->pos - point) * (speed + 0.5f * speed * R());
        if (kind == FIREWORK_TRAILS) {
            s->acc = Vector3(0, 300, 0);  // falling
        } else {
            float ax = 600 * R() - 300;
            // Not centred like ax and az: it is never negative, so crackle sparks drift towards
            // +y, the direction in which trails sparks fall.
            float ay = 600 * R();
            float az = 600 * R() - 300;
            s->acc = Vector3(ax, ay, az);
        }
        s->rate = kind == FIREWORK_TRAILS ? 16.0f : 24.0f;
        s->drag = kind == FIREWORK_TRAILS ? 2.5f : 1.0f;
        s->emitted = 0;
    }
    uint32_t sound = ring ? SND_FIREWORK_BURST : (kind == FIREWORK_TRAILS ? SND_FIREWORK_TRAIL : SND_FIREWORK_CRACKLE);
    Sound::PostEvent(sound, 0);
}

void Fireworks::Simulate(float dt) {
    if (!active) return;
    age += dt;
    nextBurst -= dt;
    // Start sets nextBurst to 0, so the first step with a positive dt fires at once; later bursts
    // follow after 0.2 to 1.2 s. Nothing in this method ends the show.
    if (nextBurst < 0) {
        float x = rectMin.x + (rectMax.x - rectMin.x) * R();
        float y = rectMin.y + (rectMax.y - rectMin.y) * R();
        Emit(Vector3(x, y, 0), nullptr, FIREWORK_RANDOM);
        nextBurst = 0.2f + g_rng.GenerateF32();
    }
    for (int i = 0; i < sparks.Count(); ++i) {
        Spark& s = sparks[i];
        // Tells a spark that ended in this step from one already idle; without it every idle burst
        // spark would flash again at each step.
        bool was = s.active;
        s.Simulate(dt);
        int kind = s.GetId();
        if (s.active && (kind == FIREWORK_TRAILS || kind == FIREWORK_CRACKLE)) {
            // One child per step at most, none while the start delay runs.
            int e = int(s.GetTime() * s.rate);
            if (e > s.emitted) {
                // The count jumps to e, so a long step from 2 to 5 leaves one child and no backlog
                // for later steps.
                s.emitted = e;
                // The child's kind is the parent's plus 100, a spacing the enum has to keep.
                Emit(s.pos, &s, kind + 100);
            }
        } else if (was && !s.active && kind == FIREWORK_BURST) {
            Emit(s.pos, &s, FIREWORK_FLASH);
        }
    }
}

void Fireworks::Frame() { sparks.Frame(); }

void Fireworks::Render(Renderer& r) {
    if (active) sparks.Render(r);
}
