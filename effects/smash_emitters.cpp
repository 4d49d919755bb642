// The particle emitters of a brick smash: dust, splash, air, sparks and the
// flash. Each emits a grid over the brick's face whose size follows the
// detail level and stops at the first particle the pool cannot hold.
#include <cmath>

#include "effects/brick_smash.h"
#include "effects/force_field.h"
#include "effects/smash_util.h"
#include "foundation/rng.h"
#include "shell/view_state.h"

namespace {

const float kTwoPi = 2.0f * Smash::kPi;

struct SplashStyle {
    int shader;
    float gridFactor;
    int id;
    unsigned colour;  // 0 takes the smash's tint
    float sizeMin, sizeMax;
    float lifeMin, lifeMax;
    float spin;
    float side;   // side speed factor
    float depth;  // depth speed factor
    float fall;   // acceleration against the floor normal
    float extraY;
    float drag;
};

const SplashStyle kSplashGravel = {16, 3, 1, 0xFFA2A2A2u, 24, 32, 0.8f, 1.7f, 0, 0.5f, 12, 5000, -200, 0};
const SplashStyle kSplashBright = {16, 3, 0, 0xFFFFFFFFu, 18, 24, 0.4f, 0.6f, kTwoPi, 2, 8, 3000, 0, 0};
const SplashStyle kSplashTinted = {16, 3, 0, 0u, 18, 24, 0.4f, 0.6f, kTwoPi, 2, 8, 3000, 0, 0};
const SplashStyle kSplashSoft = {16, 2, 0, 0xFFFFFFFFu, 24, 48, 0.8f, 1.2f, kTwoPi, 2, 4, 1400, 0, 2};
const SplashStyle kSplashGlow = {18, 3, 0, 0xFFFFFFFFu, 64, 80, 0.5f, 0.7f, 0, 1, 6, 0, 0, 4};
const SplashStyle kSplashSnow = {16, 3, 0, 0xFFFFFFFFu, 24, 48, 0.5f, 0.7f, 0, 1, 6, 2000, 0, 1};
const SplashStyle kSplashPlain = {16, 3, 0, 0xFFFFFFFFu, 24, 32, 0.8f, 1.7f, kTwoPi, 1, 1, 1400, 0, 0};

const SplashStyle& SplashFor(int material) {
    switch (material) {
        case 8: return kSplashGravel;
        case 11: case 13: case 19: case 29: case 37: case 39: case 41: case 43: case 44: case 45: case 47:
        case 49: case 53:
            return kSplashBright;
        case 40: return kSplashTinted;
        case 18: return kSplashSoft;
        case 38: return kSplashGlow;
        case 52: return kSplashSnow;
        default: return kSplashPlain;
    }
}

struct AirStyle {
    int shader;
    float columnFactor;
    float speedMin, speedMax;
    float lifeMin, lifeMax;
    float sizeMin, sizeMax;
    float xScale;    // x scale at 0.2 of the life
    float yScale02;  // y scale at 0.2
    float yScale1;   // y scale at the end
    unsigned colour;  // 0 takes the smash's tint
};

const AirStyle kAirBurst = {16, 2, 300, 500, 0.18f, 0.28f, 196, 256, 1.5f, 1, 1.5f, 0xFFFFFFFFu};
const AirStyle kAirGlow = {2, 2, 200, 300, 0.22f, 0.35f, 100, 180, 1.5f, 1, 1.5f, 0xFFFFFFFFu};
const AirStyle kAirTinted = {16, 2, 300, 500, 0.18f, 0.28f, 196, 256, 1.5f, 1, 1.5f, 0u};
const AirStyle kAirSmall = {16, 2, 300, 500, 0.18f, 0.28f, 128, 196, 1.5f, 1, 1.5f, 0xFFFFFFFFu};
const AirStyle kAirNarrow = {16, 1, 300, 500, 0.18f, 0.28f, 128, 196, 1.5f, 1, 1.5f, 0xFFFFFFFFu};
const AirStyle kAirPlain = {16, 2, 300, 500, 0.15f, 0.2f, 256, 384, 1, 0.5f, 6, 0xFFFFFFFFu};

const AirStyle& AirFor(int material) {
    switch (material) {
        case 11: case 13: case 29: case 37: case 39: case 42: case 43: case 45: case 46: case 47: case 48:
        case 49: case 51: case 52: case 53:
            return kAirBurst;
        case 24: case 27: return kAirGlow;
        case 40: return kAirTinted;
        case 41: return kAirSmall;
        case 44: return kAirNarrow;
        default: return kAirPlain;
    }
}

// Frame 0 of a one-frame picture, else a random one.
float RandomFrame(const AnimationData& picture) {
    if (picture.frames <= 1) return 0.0f;
    return float(g_rngFast.GenerateU32() % uint32_t(picture.frames));
}

// The picture's pixel width as a divisor; a picture without one counts as a
// pixel wide rather than giving infinite sizes.
float PixelWidth(const AnimationData& picture) { return picture.width > 0 ? float(picture.width) : 1.0f; }

}  // namespace

unsigned int BrickSmash::DustColor(int material) {
    switch (material) {
        case 2: return 0xFF8E9C7Fu;
        case 3: return 0xFFFFD376u;
        case 4: case 5: return 0xFFAE4D37u;
        case 6: return 0xFFD088CAu;
        case 15: return 0xFFC7C2A8u;
        case 20: return 0xFF9B9B9Bu;
        case 21: return 0xFFB19656u;
        case 22: return 0xFFB4DDE9u;
        case 26: return 0xFFA55D35u;
        case 30: case 50: return 0xFFBB8141u;
        case 32: return 0xFFF59000u;
        case 33: return 0xFFFFFFFFu;
        default: return 0u;
    }
}

void BrickSmash::StartParticle(Particle& p, float lifetime, float delay, const AnimationData& picture, int shader,
                               int id) {
    p.Reset();
    float r = g_rngFast.GenerateF32();
    p.time = -(r * r * 0.05f + delay);
    p.lifetime = lifetime;
    p.active = true;
    p.SetAnimation(picture);
    p.SetShader(shader);
    p.SetId(id);
    p.GetSprite().SetOrigin(Vector2(0.5f, 0.5f));
    p.ClearControls();
}

void BrickSmash::InitDust(BrickMaterial material, const Vector3& P, const Vector3& V, const Vector2& S, float D) {
    if (state == EFFECT_NEW) return;
    const unsigned colour = DustColor(material);
    if (colour == 0) return;
    const float g = g_complexity;
    const int c = Smash::DetailCount(1.0f, g), n = Smash::DetailCount(2.0f, g);
    for (int i = 0; i < c * n; ++i) {
        Particle* p = particles.FirstInactive();
        if (!p) break;
        float r1 = g_rngFast.GenerateF32(), r2 = g_rngFast.GenerateF32();
        float life = 0.8f + 0.4f * r1;
        float l = 0.4f + 0.1f * r2;
        StartParticle(*p, life, D, dustAnim, 8, ID_PLAIN);
        p->AddFade(0.0f, 0.4f);
        p->AddFade(0.4f, 0.4f);
        p->AddFade(1.0f, 0.0f);
        p->AddScale(0.0f, Vector3(0.25f * l, 0.25f * l, 0.25f));
        p->AddScale(0.075f / life, Vector3(l, l, 1.0f));
        p->AddScale(1.0f, Vector3(1.6f * l, 1.6f * l, 1.6f));
        p->AddAngle(0.0f, Vector3(0.0f, 0.0f, kTwoPi * g_rngFast.GenerateF32()));
        p->AddColor(0.0f, int(colour));
        float fx = Smash::GridFraction(i % c, c), fy = Smash::GridFraction(i / c, n);
        float x = P.x + 0.4f * S.x * (fx - 0.5f) + 48.0f * g_rngFast.GenerateF32() - 24.0f;
        float y = P.y + 0.6f * S.y * (fy - 0.5f) + 48.0f * g_rngFast.GenerateF32() - 24.0f;
        p->pos = Vector3(x, y, P.z);
        p->vel = V * (0.5f + 0.3f * g_rngFast.GenerateF32());
        p->drag = 1.0f + g_rngFast.GenerateF32();
    }
}

void BrickSmash::InitSplash(BrickMaterial material, const AnimationData& picture, const Vector3& P, const Vector3& V,
                            const Vector2& S, float D) {
    if (state == EFFECT_NEW) return;
    const SplashStyle& st = SplashFor(material);
    const unsigned colour = st.colour ? st.colour : tint;
    const int m = Smash::DetailCount(st.gridFactor, g_complexity);
    for (int i = 0; i < m * m; ++i) {
        Particle* p = particles.FirstInactive();
        if (!p) break;
        float r1 = g_rngFast.GenerateF32(), r2 = g_rngFast.GenerateF32();
        float life = st.lifeMin + (st.lifeMax - st.lifeMin) * r1;
        float z = (st.sizeMin + (st.sizeMax - st.sizeMin) * r2) / PixelWidth(picture);
        StartParticle(*p, life, D, picture, st.shader, st.id);
        p->AddFade(0.0f, 1.0f);
        p->AddFade(0.6f, 1.0f);
        p->AddFade(1.0f, 0.0f);
        p->AddScale(0.0f, Vector3(z, z, 1.0f));
        p->AddScale(0.7f, Vector3(z, z, 1.0f));
        p->AddScale(1.0f, Vector3());
        p->AddAngle(0.0f, Vector3(0.0f, 0.0f, st.spin * g_rngFast.GenerateF32()));
        p->AddColor(0.0f, int(colour));
        p->AddFrame(0.0f, RandomFrame(picture));
        float fx = Smash::GridFraction(i % m, m), fy = Smash::GridFraction(i / m, m);
        float x = P.x + 0.4f * S.x * (fx - 0.5f) + 48.0f * g_rngFast.GenerateF32() - 24.0f;
        float y = P.y + 0.6f * S.y * (fy - 0.5f) + 48.0f * g_rngFast.GenerateF32() - 24.0f;
        p->pos = Vector3(x, y, P.z);
        float s = 75.0f + 125.0f * g_rngFast.GenerateF32();
        float theta = Smash::OutwardAngle(x - P.x, y - P.y) + (2.0f * g_rngFast.GenerateF32() - 1.0f) * 0.2f * Smash::kPi;
        float phi = 0.2f * Smash::kPi * g_rngFast.GenerateF32() + 0.3f * Smash::kPi;
        float f = 0.3f + 0.3f * g_rngFast.GenerateF32();
        p->vel = Vector3(V.x * f + s * st.side * std::cos(theta), st.extraY + V.y * f - s * st.side * std::sin(theta),
                         V.z * f - s * st.depth * std::sin(phi));
        p->acc = floorNormal * -st.fall;
        p->drag = st.drag;
    }
}

void BrickSmash::InitAir(BrickMaterial material, const AnimationData& picture, const Vector3& P, const Vector3& V,
                         const Vector2& S, float D) {
    if (state == EFFECT_NEW) return;
    const AirStyle& st = AirFor(material);
    const unsigned colour = st.colour ? st.colour : tint;
    const float g = g_complexity;
    const int c = Smash::DetailCount(st.columnFactor, g), n = Smash::DetailCount(2.0f, g);
    for (int i = 0; i < c * n; ++i) {
        Particle* p = particles.FirstInactive();
        if (!p) break;
        float r1 = g_rngFast.GenerateF32(), r2 = g_rngFast.GenerateF32();
        float x = P.x + 0.3f * S.x * (Smash::GridFraction(i % c, c) - 0.5f);
        float y = P.y + 0.3f * S.y * (Smash::GridFraction(i / c, n) - 0.5f);
        float theta = Smash::OutwardAngle(x - P.x, y - P.y);
        float life = st.lifeMin + (st.lifeMax - st.lifeMin) * r1;
        float z = (st.sizeMin + (st.sizeMax - st.sizeMin) * r2) / PixelWidth(picture);
        StartParticle(*p, life, D, picture, st.shader, ID_PLAIN);
        p->AddFade(0.0f, 1.0f);
        p->AddFade(0.3f, 1.0f);
        p->AddFade(1.0f, 0.0f);
        p->AddScale(0.0f, Vector3());
        p->AddScale(0.2f, Vector3(st.xScale * z, st.yScale02 * z, 1.0f));
        p->AddScale(1.0f, Vector3(z, st.yScale1 * z, 1.0f));
        // The fragment points away from the brick's centre.
        p->AddAngle(0.0f, Vector3(0.0f, 0.0f, theta));
        p->AddColor(0.0f, int(colour));
        p->AddFrame(0.0f, RandomFrame(picture));
        p->pos = Vector3(x, y, P.z);
        float r4 = g_rngFast.GenerateF32();
        g_rngFast.GenerateF32();  // drawn and not used
        float r6 = g_rngFast.GenerateF32();
        float speed = st.speedMin + (st.speedMax - st.speedMin) * r4;
        float f = 0.3f + 0.3f * r6;
        p->vel = Vector3(V.x * f + speed * std::cos(theta), V.y * f - speed * std::sin(theta), V.z * f);
        p->drag = 1.0f;
    }
}

void BrickSmash::InitSparks(BrickMaterial, const AnimationData& head, const AnimationData& tail, const Vector3& P,
                            const Vector3& V, const Vector2& S, float D) {
    if (state == EFFECT_NEW) return;
    const float g = g_complexity;
    const int a = Smash::DetailCount(3.0f, g), b = Smash::DetailCount(2.0f, g);
    for (int i = 0; i < a * b; ++i) {
        Spark* s = sparks.FirstInactive();
        if (!s) break;
        float r1 = g_rngFast.GenerateF32(), r2 = g_rngFast.GenerateF32();
        float x = P.x + 0.3f * S.x * (Smash::GridFraction(i % b, b) - 0.5f);
        float y = P.y + 0.3f * S.y * (Smash::GridFraction(i / b, a) - 0.5f);
        float theta = Smash::OutwardAngle(x - P.x, y - P.y);
        float life = 0.8f + 0.5f * r1;
        StartParticle(*s, life, D, head, 2, ID_SPARK);
        s->SetTailAnim(tail);
        s->SetTailParams(16.0f, 32, 0.3f);
        s->SetCameraRef(g_cam);
        s->AddFade(0.0f, 1.0f);
        s->AddFade(0.8f, 1.0f);
        s->AddFade(1.0f, 0.0f);
        float z = (32.0f + 32.0f * r2) / PixelWidth(head);
        s->AddScale(0.0f, Vector3(z, z, 1.0f));
        s->AddScale(0.5f, Vector3(z, z, 1.0f));
        s->AddScale(1.0f, Vector3());
        s->AddAngle(0.0f, Vector3(0.0f, 0.0f, theta));
        s->AddColor(0.0f, int(0xFFFFFFFFu));
        s->AddFrame(0.0f, RandomFrame(head));
        float px = x + 128.0f * g_rngFast.GenerateF32() - 64.0f;
        float py = y + 128.0f * g_rngFast.GenerateF32() - 64.0f;
        s->pos = Vector3(px, py, P.z);
        float r4 = g_rngFast.GenerateF32(), r5 = g_rngFast.GenerateF32(), r6 = g_rngFast.GenerateF32();
        float speed = 200.0f + 100.0f * r4;
        float phi = Smash::kPi * 0.25f * r5 + Smash::kPi * 0.25f;
        float f = 0.3f + 0.3f * r6;
        s->vel = Vector3(V.x * f + speed * std::cos(theta), V.y * f - speed * std::sin(theta),
                         V.z * f - 5.0f * speed * std::sin(phi));
        s->acc = floorNormal * -5000.0f;
    }
}

void BrickSmash::InitFlash(const AnimationData& picture, const Vector3& P, float D) {
    if (state == EFFECT_NEW) return;
    Particle* p = particles.FirstInactive();
    if (!p) return;
    p->Reset();
    p->time = -D;
    p->lifetime = 0.2f;
    p->active = true;
    p->SetAnimation(picture);
    p->SetShader(18);
    p->SetId(ID_PLAIN);
    p->GetSprite().SetOrigin(Vector2(0.5f, 0.5f));
    p->ClearControls();
    p->AddFade(0.0f, 1.0f);
    p->AddFade(1.0f, 0.0f);
    // A 768-unit flash shrinking to 384 units.
    float q = 384.0f / PixelWidth(picture);
    p->AddScale(0.0f, Vector3(2.0f * q, 2.0f * q, 2.0f));
    p->AddScale(0.3f, Vector3(q, q, 1.0f));
    p->AddScale(1.0f, Vector3(q, q, 1.0f));
    p->AddColor(0.0f, 0x3E2FFF);
    p->AddColor(1.0f, 0xFFFFFF);
    p->pos = P;
    p->vel = Vector3();
}
