// Every material's smash as the recipe tables give it: which pieces start in
// what order, the pictures the particles are cut from, the chunk and shred
// models, the counts, the speed and size factors, and the emitters' rows.
// The tables below are written from those of the design, not from the code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "effects/brick_smash.h"
#include "graphics/resource_lookup.h"
#include "tests/effects/board_fx_fixture.h"
#include "tests/effects/smash_fixture.h"

namespace {

const float kPi = 3.14159265f;

// ---------------------------------------------------------------- the tables

// A cut-out of the brick picture, in units of which 512 make its width.
struct CutOut {
    // On the 1024-pixel test texture the brick is 512 wide, so x = 640 becomes u = 0.625 and w =
    // 128 becomes du = 0.125.
    int x, y, w, h, frames, columns, rows;
};

// NONE must stay first, with value 0: emitters a row leaves out are zero-filled and so end its
// list.
enum Emit { NONE, DUST, SPLASH, AIR, SPARKS, FLASH };

struct Emission {
    Emit kind;
    CutOut picture;  // the head for sparks
    CutOut tail;     // sparks only
};

const CutOut kSplashOne = {512, 0, 128, 128, 1, 1, 1};
const CutOut kSplashTwo = {512, 0, 128, 128, 2, 2, 1};
const CutOut kAirFour = {0, 512, 256, 256, 4, 2, 2};

// The recipe table: materials, then in order what they start.
struct Recipe {
    // Numbers separated by spaces, read one by one by Lists and by the test's main loop.
    const char* materials;
    const char* order;  // sub-effects in start order: D chunks, S shreds, L slivers
    Emission emits[3];  // particle emitters in order, NONE ends
    int chunkColumns, chunkRows;
    bool chunkSpeedA;                // debris(a, ...) rather than debris(1, ...)
    // With b = 2, material 3 gets 0.55 x 2 + 0 = 1.1, while material 27 gets 0 x 2 + 1 = 1
    // whatever b is.
    float chunkSizeOfB, chunkSize;   // the size factor: chunkSizeOfB x b + chunkSize
    // These ranges are checked on the chunks alone; shreds, slivers and particles have ranges of
    // their own.
    float speedMin, speedMax, lifeMin, lifeMax;
    int shredColumns, shredRows;
    bool shredRightHalf;  // the shreds' picture moved right by half its texture
    bool shadows;
};

const float S0 = 125, S1 = 275, L0 = 0.85f, L1 = 1.35f;  // InitDebris's defaults
// Each material from 0 to 53 must stand in exactly one row, which the main test counts. 54 and 60
// in the last row check that numbers beyond those get the plain smash too.
const Recipe kRecipes[] = {
    {"0", "D", {{DUST, {}, {}}}, 3, 3, true, 1, 0, 300, 600, 3, 4, 0, 0, false, true},
    {"3", "D", {{DUST, {}, {}}}, 4, 5, true, 0.55f, 0, S0, S1, L0, L1, 0, 0, false, true},
    {"7", "L", {}, 0, 0, false, 0, 0, S0, S1, L0, L1, 0, 0, false, true},
    {"8", "D", {{SPLASH, {224, 418, 61, 61, 4, 4, 1}, {}}}, 2, 3, true, 1, 0, S0, S1, L0, L1, 0, 0, false, true},
    {"9", "SD", {}, 2, 2, false, 0.5f, 0, S0, S1, L0, L1, 2, 2, false, true},
    {"10", "S", {{AIR, {512, 0, 512, 64, 1, 1, 1}, {}}}, 0, 0, false, 0, 0, S0, S1, L0, L1, 2, 3, false, true},
    {"11 29 37 44 40", "D", {{SPLASH, kSplashOne, {}}, {AIR, kAirFour, {}}}, 2, 3, true, 1, 0, S0, S1, L0, L1, 0,
     0, false, true},
    {"43 47", "D", {{SPLASH, kSplashTwo, {}}, {AIR, kAirFour, {}}}, 2, 3, true, 1, 0, S0, S1, L0, L1, 0, 0, false,
     true},
    {"12 36", "D", {}, 2, 3, true, 1, 0, S0, S1, L0, L1, 0, 0, false, true},
    {"13", "L", {{SPLASH, kSplashOne, {}}, {AIR, kAirFour, {}}}, 0, 0, false, 0, 0, S0, S1, L0, L1, 0, 0, false,
     true},
    {"16", "SD", {}, 2, 3, false, 1, 0, S0, S1, L0, L1, 3, 3, false, true},
    {"18", "DS", {{SPLASH, kSplashTwo, {}}}, 2, 2, false, 1, 0, S0, S1, L0, L1, 2, 2, false, true},
    {"19", "D", {{SPLASH, kSplashOne, {}}}, 2, 3, true, 1, 0, S0, S1, L0, L1, 0, 0, false, true},
    {"21", "D", {{DUST, {}, {}}}, 2, 3, false, 1, 0, S0, S1, L0, L1, 0, 0, false, true},
    {"24", "S", {{AIR, kAirFour, {}}}, 0, 0, false, 0, 0, S0, S1, L0, L1, 2, 3, false, true},
    {"26", "D", {{DUST, {}, {}}}, 2, 3, false, 1.5f, 0, S0, S1, L0, L1, 0, 0, false, true},
    {"27", "D", {{AIR, kAirFour, {}}}, 2, 3, false, 0, 1, S0, S1, L0, L1, 0, 0, false, true},
    {"31", "D", {{SPARKS, {0, 512, 64, 64, 1, 1, 1}, {64, 512, 192, 32, 1, 1, 1}}, {FLASH, {512, 0, 512, 512, 1, 1, 1}, {}}},
     2, 3, false, 1, 0, S0, S1, L0, L1, 0, 0, false, false},
    {"32 33", "S", {{DUST, {}, {}}}, 0, 0, false, 0, 0, S0, S1, L0, L1, 2, 3, false, true},
    {"34 45", "S", {}, 0, 0, false, 0, 0, S0, S1, L0, L1, 2, 3, false, true},
    {"35", "SD", {}, 2, 3, true, 1, 0, S0, S1, L0, L1, 3, 3, false, true},
    {"38", "D", {{SPLASH, kAirFour, {}}}, 2, 3, true, 1, 0, S0, S1, L0, L1, 0, 0, false, true},
    {"39 42 46 48 51", "D", {{AIR, kAirFour, {}}}, 2, 3, true, 1, 0, S0, S1, L0, L1, 0, 0, false, true},
    {"41", "DS", {{SPLASH, kSplashOne, {}}, {AIR, kAirFour, {}}}, 2, 2, false, 1, 0, S0, S1, L0, L1, 2, 2, false,
     true},
    {"49 53", "DS", {{SPLASH, kSplashTwo, {}}}, 2, 2, false, 1, 0, S0, S1, L0, L1, 2, 2, true, true},
    {"52", "D", {{SPLASH, {640, 0, 128, 128, 1, 1, 1}, {}}, {AIR, {0, 768, 256, 256, 2, 2, 1}, {}}}, 2, 2, false, 1, 0,
     S0, S1, L0, L1, 0, 0, false, true},
    {"1 2 4 5 6 14 15 17 20 22 23 25 28 30 50 54 60", "D", {{DUST, {}, {}}}, 2, 3, true, 1, 0, S0, S1, L0, L1, 0, 0,
     false, true},
};

// The chunk models ("x0..3" is x0, x1, x2, x3), and the bounce and gravity.
struct Chunks {
    const char* materials;
    const char* models;
    float bounce, gravity;
};
// Material 9 stands apart with a livelier bounce and a weaker pull; the other rows share 0.3 and
// 2000.
const Chunks kChunks[] = {
    {"9", "peanut0", 0.7f, 800},
    {"12", "scrap0..3", 0.3f, 2000},
    {"16", "candy0..2", 0.3f, 2000},
    {"18", "bit0..2", 0.3f, 2000},
    {"21 27 31", "shard0..2", 0.3f, 2000},
    {"38", "arcade_chunk0..2", 0.3f, 2000},
    {"39", "egg_chunk0..3", 0.3f, 2000},
    {"40", "paint_chunk0..2", 0.3f, 2000},
    {"41", "popcorn_chunk2", 0.3f, 2000},
    {"42", "ducky_chunk0..3", 0.3f, 2000},
    {"43", "soap_chunk0..3", 0.3f, 2000},
    {"44", "toilet_chunk0..2", 0.3f, 2000},
    {"46", "xylophone_chunk0..2", 0.3f, 2000},
    {"47", "zombie_chunk0..2", 0.3f, 2000},
    {"48", "christmastree_chunk0..3", 0.3f, 2000},
    {"49", "giftbox_chunk0..2", 0.3f, 2000},
    {"50", "gingerbreadman_chunk0..3", 0.3f, 2000},
    {"51", "ornament_chunk0..3", 0.3f, 2000},
    {"52", "snowman_chunk0..2", 0.3f, 2000},
    {"53", "santa_chunk0..2", 0.3f, 2000},
};
// Handed to Find as the row for materials that kChunks does not list.
const Chunks kOtherChunks = {"", "bit0..2", 0.3f, 2000};

struct Shreds {
    const char* materials;
    const char* models;
};
// Material 41 splits its popcorn models: shreds take 0 and 1, chunks take 2.
const Shreds kShreds[] = {{"45", "wad_chunk0..2"}, {"41", "popcorn_chunk0..1"}};
const Shreds kOtherShreds = {"", "paper0..2"};

// Dust colours; materials not listed raise no dust.
struct DustColour {
    const char* materials;
    unsigned colour;
};
// A recipe may name the dust emitter for a material without a colour here, such as 0 or 1. That
// smash then starts no puffs at all.
const DustColour kDust[] = {
    {"2", 0xFF8E9C7F},  {"3", 0xFFFFD376},  {"4 5", 0xFFAE4D37}, {"6", 0xFFD088CA},     {"15", 0xFFC7C2A8},
    {"20", 0xFF9B9B9B}, {"21", 0xFFB19656}, {"22", 0xFFB4DDE9},  {"26", 0xFFA55D35},    {"30 50", 0xFFBB8141},
    {"32", 0xFFF59000}, {"33", 0xFFFFFFFF},
};

// Splash rows; colour 0 is the smash's random tint.
struct SplashRow {
    const char* materials;
    // gridFactor is the side of the square of drops: 3 starts 9 and 2 starts 4. The id is the one
    // each drop must carry.
    int shader, gridFactor, id;
    unsigned colour;
    // side and depth multiply the random speed across the board and towards the camera, extraY is
    // added to the y velocity, and fall is the acceleration back to the board.
    float sizeMin, sizeMax, lifeMin, lifeMax, spin, side, depth, fall, extraY, drag;
};
const SplashRow kSplash[] = {
    {"8", 16, 3, 1, 0xFFA2A2A2, 24, 32, 0.8f, 1.7f, 0, 0.5f, 12, 5000, -200, 0},
    {"11 13 19 29 37 39 41 43 44 45 47 49 53", 16, 3, 0, 0xFFFFFFFF, 18, 24, 0.4f, 0.6f, 2 * kPi, 2, 8, 3000, 0, 0},
    {"40", 16, 3, 0, 0, 18, 24, 0.4f, 0.6f, 2 * kPi, 2, 8, 3000, 0, 0},
    {"18", 16, 2, 0, 0xFFFFFFFF, 24, 48, 0.8f, 1.2f, 2 * kPi, 2, 4, 1400, 0, 2},
    {"38", 18, 3, 0, 0xFFFFFFFF, 64, 80, 0.5f, 0.7f, 0, 1, 6, 0, 0, 4},
    {"52", 16, 3, 0, 0xFFFFFFFF, 24, 48, 0.5f, 0.7f, 0, 1, 6, 2000, 0, 1},
};
const SplashRow kOtherSplash = {"", 16, 3, 0, 0xFFFFFFFF, 24, 32, 0.8f, 1.7f, 2 * kPi, 1, 1, 1400, 0, 0};

// Air rows; colour 0 is the smash's random tint.
struct AirRow {
    const char* materials;
    // Twice columnFactor puffs are started, so 4 for most rows and 2 for material 44.
    int shader, columnFactor;
    // The last three are factors of the puff's final x scale: its x and y scale at a fifth of its
    // life, and its y scale at the end.
    float speedMin, speedMax, lifeMin, lifeMax, sizeMin, sizeMax, xScale02, yScale02, yScale1;
    unsigned colour;
};
const AirRow kAir[] = {
    {"11 13 29 37 39 42 43 45 46 47 48 49 51 52 53", 16, 2, 300, 500, 0.18f, 0.28f, 196, 256, 1.5f, 1, 1.5f,
     0xFFFFFFFF},
    {"24 27", 2, 2, 200, 300, 0.22f, 0.35f, 100, 180, 1.5f, 1, 1.5f, 0xFFFFFFFF},
    {"40", 16, 2, 300, 500, 0.18f, 0.28f, 196, 256, 1.5f, 1, 1.5f, 0},
    {"41", 16, 2, 300, 500, 0.18f, 0.28f, 128, 196, 1.5f, 1, 1.5f, 0xFFFFFFFF},
    {"44", 16, 1, 300, 500, 0.18f, 0.28f, 128, 196, 1.5f, 1, 1.5f, 0xFFFFFFFF},
};
// Material 10 ends up here. Its picture is 512 x 64, so a size of 256 means an x scale of 0.5 at
// the end and a y scale of 6 x 0.5 = 3.
const AirRow kOtherAir = {"", 16, 2, 300, 500, 0.15f, 0.2f, 256, 384, 1, 0.5f, 6, 0xFFFFFFFF};

// ---------------------------------------------------------------- lookups

bool Lists(const char* materials, int material) {
    // Whole numbers are compared, so looking for 4 does not hit 40 or 41 as a text search would.
    std::istringstream in(materials);
    int m;
    while (in >> m)
        if (m == material) return true;
    return false;
}

// The first row that lists the material wins. The result refers to the table or to other itself,
// so other must outlive it; the calls pass named constants.
template <typename Row, size_t N>
const Row& Find(const Row (&rows)[N], const Row& other, int material) {
    for (const Row& r : rows)
        if (Lists(r.materials, material)) return r;
    return other;
}

// "x0..3" is x0, x1, x2, x3; names are separated by spaces.
std::vector<std::string> Names(const char* list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    std::string word;
    while (in >> word) {
        const size_t dots = word.find("..");
        if (dots == std::string::npos) {
            out.push_back(word);
            continue;
        }
        // Single digits only. In "x0..3" the dots start at 2, so the stem is "x", the first number
        // is at index 1 and the last at index 4.
        const std::string stem = word.substr(0, dots - 1);
        for (int i = word[dots - 1] - '0'; i <= word[dots + 2] - '0'; ++i) out.push_back(stem + char('0' + i));
    }
    return out;
}

unsigned DustFor(int material) {
    for (const DustColour& d : kDust)
        if (Lists(d.materials, material)) return d.colour;
    // No colour in the table is 0, so 0 can stand for no dust.
    return 0;
}

// Red, green and blue as fractions of 255; the alpha byte is dropped.
Vector3 Channels(unsigned argb) {
    return Vector3(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                   float(argb & 0xFF) / 255.0f);
}

float Length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// ---------------------------------------------------------------- the test

class SmashRecipes : public SmashWorld {
protected:
    void SetUp() override {
        SmashWorld::SetUp();
        // Every model the tables name, each a mesh of its own.
        auto add = [this](const char* list) {
            // The same name can come up again or be registered by the base fixture already, so a
            // model is added only if the lookup finds none.
            for (const std::string& name : Names(list))
                if (!Resources::GetInstance()->Get(name.c_str())) AddModel(name.c_str());
        };
        for (const Chunks& c : kChunks) add(c.models);
        for (const Shreds& s : kShreds) add(s.models);
        // 77 is an unusual width by which ExpectDust tells this sheet from the brick's picture.
        boardfx::AddSheet(L"dust", 77, 55);
    }
    void TearDown() override {
        Resources::GetInstance()->RemoveAndDelete(Resources::GetInstance()->Get(L"dust"));
        SmashWorld::TearDown();
    }

    // The cut-out on the brick picture, a 512-pixel brick on a 1024 texture.
    void ExpectPicture(const AnimationData& got, const CutOut& c, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(got.texture, &texture);
        EXPECT_FLOAT_EQ(got.u, float(c.x) / 1024.0f);
        EXPECT_FLOAT_EQ(got.v, float(c.y) / 1024.0f);
        EXPECT_FLOAT_EQ(got.du, float(c.w) / 1024.0f);
        EXPECT_FLOAT_EQ(got.dv, float(c.h) / 1024.0f);
        EXPECT_EQ(got.width, c.w);
        EXPECT_EQ(got.height, c.h);
        EXPECT_EQ(got.frames, c.frames);
        EXPECT_EQ(got.framesX, c.columns);
        EXPECT_EQ(got.framesY, c.rows);
    }

    void ExpectDust(const Particle& p, unsigned colour) {
        EXPECT_EQ(p.GetAnim().width, 77) << "the \"dust\" sheet";
        EXPECT_EQ(p.GetSprite().GetShader(), 8);
        EXPECT_EQ(p.colorKeys[0].value, Channels(colour));
        EXPECT_GE(p.lifetime, 0.8f);
        EXPECT_LE(p.lifetime, 1.2f);
    }

    void ExpectSplash(const Particle& p, const SplashRow& row, const CutOut& c, unsigned tint) {
        ExpectPicture(p.GetAnim(), c, "splash picture");
        EXPECT_EQ(p.GetSprite().GetShader(), row.shader);
        EXPECT_EQ(p.GetId(), row.id);
        // A zero colour in the row stands for the tint this smash drew at its start, which the
        // caller passes in.
        EXPECT_EQ(p.colorKeys[0].value, Channels(row.colour ? row.colour : tint));
        // The scale is relative to the picture: with the 61-pixel cut-out of material 8, a size of
        // 24 to 32 means a scale of about 0.39 to 0.52.
        const float size = p.scaleKeys[0].value.x * float(c.w);
        EXPECT_GE(size, row.sizeMin - 1e-3f);
        EXPECT_LE(size, row.sizeMax + 1e-3f);
        EXPECT_GE(p.lifetime, row.lifeMin);
        EXPECT_LE(p.lifetime, row.lifeMax);
        const float angle = p.angleKeys[0].value.z;
        EXPECT_GE(angle, 0.0f);
        // A row with spin 0 thereby pins the angle to 0.
        EXPECT_LE(angle, row.spin + 1e-5f);
        // Brick velocity 0: (s h cos t, e - s h sin t, -s d sin f), s in 75..200
        // and f in 0.3 pi..0.5 pi.
        const float across = std::sqrt(p.vel.x * p.vel.x + (p.vel.y - row.extraY) * (p.vel.y - row.extraY));
        // For material 8 this is 75 x 0.5 = 37.5 up to 200 x 0.5 = 100, once the extra -200 in y
        // has been taken off.
        EXPECT_GE(across, 75.0f * row.side * 0.999f);
        EXPECT_LE(across, 200.0f * row.side * 1.001f);
        // Negative z is towards the camera. With depth 4 the drops leave at between about -243 and
        // -800.
        EXPECT_LE(p.vel.z, -75.0f * row.depth * std::sin(0.3f * kPi) * 0.999f);
        EXPECT_GE(p.vel.z, -200.0f * row.depth * 1.001f);
        EXPECT_FLOAT_EQ(p.acc.z, row.fall);  // against the floor normal (0, 0, -1)
        EXPECT_FLOAT_EQ(p.drag, row.drag);
    }

    void ExpectAir(const Particle& p, const AirRow& row, const CutOut& c, unsigned tint) {
        ExpectPicture(p.GetAnim(), c, "air picture");
        EXPECT_EQ(p.GetSprite().GetShader(), row.shader);
        EXPECT_EQ(p.GetId(), 0);
        EXPECT_EQ(p.colorKeys[0].value, Channels(row.colour ? row.colour : tint));
        // Guards the fixed indexes below; on failure the rest of this helper is skipped.
        ASSERT_EQ(p.scaleKeys.Count(), 3);
        // The final size is random, so the earlier keys are checked as multiples of it and not
        // against fixed numbers.
        const float z = p.scaleKeys[2].value.x;
        EXPECT_GE(z * float(c.w), row.sizeMin - 1e-3f);
        EXPECT_LE(z * float(c.w), row.sizeMax + 1e-3f);
        EXPECT_FLOAT_EQ(p.scaleKeys[1].t, 0.2f);
        EXPECT_FLOAT_EQ(p.scaleKeys[1].value.x, row.xScale02 * z);
        EXPECT_FLOAT_EQ(p.scaleKeys[1].value.y, row.yScale02 * z);
        EXPECT_FLOAT_EQ(p.scaleKeys[2].value.y, row.yScale1 * z);
        EXPECT_GE(p.lifetime, row.lifeMin);
        EXPECT_LE(p.lifetime, row.lifeMax);
        EXPECT_GE(Length(p.vel), row.speedMin * 0.999f);
        EXPECT_LE(Length(p.vel), row.speedMax * 1.001f);
        EXPECT_FLOAT_EQ(p.drag, 1.0f);
    }

    // The emitters' particles in the order they were started.
    void ExpectParticles(const BrickSmash& s, int material, const Recipe& r) {
        // The emitters share one particle pool and fill it without gaps, so next is both the slot
        // of the coming particle and the number seen so far.
        int next = 0;
        for (const Emission& e : r.emits) {
            if (e.kind == NONE) break;
            if (e.kind == SPARKS) {
                ASSERT_EQ(s.GetActiveSparks(), 6) << "3 x 2 sparks";
                for (int i = 0; i < 6; ++i) {
                    const Spark& k = s.sparks[i];
                    ExpectPicture(k.GetAnim(), e.picture, "spark head");
                    ExpectPicture(k.tailAnim, e.tail, "spark tail");
                    EXPECT_EQ(k.GetSprite().GetShader(), 2);
                    EXPECT_EQ(k.GetId(), BrickSmash::ID_SPARK);
                }
                // Sparks live in a pool of their own, so next does not move.
                continue;
            }
            int count = 0;
            // Two puffs, left and right, or none if the material has no dust colour.
            if (e.kind == DUST) count = DustFor(material) ? 2 : 0;
            if (e.kind == SPLASH) count = Find(kSplash, kOtherSplash, material).gridFactor == 3 ? 9 : 4;
            if (e.kind == AIR) count = Find(kAir, kOtherAir, material).columnFactor * 2;
            if (e.kind == FLASH) count = 1;
            for (int i = 0; i < count; ++i, ++next) {
                SCOPED_TRACE(testing::Message() << "emitter " << e.kind << " particle " << i);
                // Stops the check before it reads past the pool if the tables ask for more than it
                // holds.
                ASSERT_LT(next, BrickSmash::PARTICLE_COUNT);
                const Particle& p = s.particles[next];
                ASSERT_TRUE(p.active);
                if (e.kind == DUST) ExpectDust(p, DustFor(material));
                if (e.kind == SPLASH) ExpectSplash(p, Find(kSplash, kOtherSplash, material), e.picture, s.tint);
                if (e.kind == AIR) ExpectAir(p, Find(kAir, kOtherAir, material), e.picture, s.tint);
                if (e.kind == FLASH) {
                    ExpectPicture(p.GetAnim(), e.picture, "flash picture");
                    EXPECT_EQ(p.GetSprite().GetShader(), 18);
                    EXPECT_FLOAT_EQ(p.lifetime, 0.2f);
                    // 768 on a picture 512 wide is a scale of 1.5.
                    EXPECT_FLOAT_EQ(p.scaleKeys[0].value.x * float(e.picture.w), 768.0f);
                }
            }
        }
        // A surplus particle from an emitter the row does not name shows up here.
        EXPECT_EQ(s.GetActiveParticles(), next) << "nothing else";
        if (r.emits[0].kind != SPARKS && r.emits[1].kind != SPARKS) {
            EXPECT_EQ(s.GetActiveSparks(), 0);
        }
    }

    void ExpectChunks(const BrickSmash& s, int material, const Recipe& r, float a, float b) {
        const Debris& d = s.debris;
        // An ASSERT leaves this helper only; the caller goes on with its other checks.
        ASSERT_EQ(d.GetActiveCount(), r.chunkColumns * r.chunkRows);
        const Chunks& models = Find(kChunks, kOtherChunks, material);
        const std::vector<std::string> names = Names(models.models);
        EXPECT_FLOAT_EQ(d.bounce, models.bounce);
        EXPECT_FLOAT_EQ(d.gravity, models.gravity);
        EXPECT_EQ(d.shadows, r.shadows);
        // Rows without chunkSpeedA must show the plain speed even though the smash runs at a = 4.
        const float speed = r.chunkSpeedA ? a : 1.0f;
        const float size = r.chunkSizeOfB * b + r.chunkSize;
        for (int i = 0; i < d.GetActiveCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "chunk " << i);
            const BrickChunk& c = d.chunks[i];
            // Models are handed out in turn: six chunks from scrap0..3 are 0, 1, 2, 3, 0, 1.
            const ModelResource* model = FindModel(names[size_t(i) % names.size()].c_str());
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(c.mesh.GetMeshData(), &model->model.GetMeshData()) << names[size_t(i) % names.size()];
            EXPECT_GE(c.lifetime, r.lifeMin);
            EXPECT_LE(c.lifetime, r.lifeMax);
            // Size (0.9 .. 1.1) x the factor, reached 0.05 s into the life.
            ASSERT_GE(c.scaleKeys.Count(), 2);
            EXPECT_GE(c.scaleKeys[1].value.x, 0.9f * size * 0.999f);
            EXPECT_LE(c.scaleKeys[1].value.x, 1.1f * size * 1.001f);
            // Still brick: (s cos t, -s sin t, -2 s e), e in sin 0.2 pi .. 1.
            const float v = Length(c.vel);
            // sin 0.2 pi is about 0.588, which makes the root about 1.54. At the default 125 to
            // 275 and a = 4 the speed lies between about 772 and 2460; at factor 1 it is about 193
            // to 615, so the two cannot be confused.
            EXPECT_GE(v, r.speedMin * speed * std::sqrt(1.0f + 4.0f * std::pow(std::sin(0.2f * kPi), 2.0f)) * 0.999f);
            EXPECT_LE(v, r.speedMax * speed * std::sqrt(5.0f) * 1.001f);
        }
    }

    void ExpectShreds(const BrickSmash& s, int material, const Recipe& r, float a) {
        const Shred& sh = s.shred;
        ASSERT_EQ(sh.GetActiveCount(), r.shredColumns * r.shredRows);
        const std::vector<std::string> names = Names(Find(kShreds, kOtherShreds, material).models);
        for (int i = 0; i < sh.GetActiveCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "shred " << i);
            const Shred::Bit& bit = sh.bits[i];
            const ModelResource* model = FindModel(names[size_t(i) % names.size()].c_str());
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(bit.source, &model->model.GetMeshData()) << names[size_t(i) % names.size()];
            EXPECT_TRUE(bit.curl);
            // Half a texture is the width of the brick, so the shifted picture begins right beside
            // it.
            EXPECT_FLOAT_EQ(bit.GetAnim().u, brick.u + (r.shredRightHalf ? 0.5f : 0.0f));
            EXPECT_EQ(bit.GetAnim().texture, &texture);
            // 100 .. 200 x a, lifted by at most sin(0.15 pi).
            const float v = Length(bit.vel);
            EXPECT_GE(v, 100.0f * a * 0.999f);
            // Shred speed follows a in every row, unlike that of the chunks: at a = 4 it runs from
            // 400 to about 879.
            EXPECT_LE(v, 200.0f * a * std::sqrt(1.0f + std::pow(std::sin(0.15f * kPi), 2.0f)) * 1.001f);
        }
    }

    void ExpectSlivers(const BrickSmash& s, float a) {
        // Three by three at full detail, whatever the material.
        ASSERT_EQ(s.slivers.GetActiveCount(), 9);
        for (int i = 0; i < 9; ++i) {
            const Particle& p = s.slivers.bits[i];
            EXPECT_EQ(p.GetAnim().texture, &texture) << "the brick's own picture";
            EXPECT_FLOAT_EQ(p.GetAnim().u, brick.u);
            EXPECT_FLOAT_EQ(p.GetAnim().du, brick.du);
            // (125 .. 275) x a, lifted by up to 45 degrees; falling at 800.
            const float v = Length(p.vel);
            EXPECT_GE(v, 125.0f * a * 0.999f) << i;
            // A lift of 45 degrees adds as much speed in depth as there is across the board, hence
            // the root of 2. At a = 4 the top is about 1556.
            EXPECT_LE(v, 275.0f * a * std::sqrt(2.0f) * 1.001f) << i;
            EXPECT_FLOAT_EQ(p.acc.z, 800.0f) << i;
        }
    }
};

TEST_F(SmashRecipes, EveryMaterialFollowsItsRowOfTheTables) {
    // Both differ from each other too, so a smash that swaps or drops a factor falls outside the
    // ranges. Chunk sizes at b = 2 are 1.8 to 2.2, against 0.9 to 1.1 without it.
    const float a = 4.0f, b = 2.0f;  // speed and size, set apart from 1
    Nox::Transform place;
    place.SetPos(Vector3(50, -100, 0));
    // One counter for each material from 0 to 53; higher numbers are run through the checks but
    // not counted.
    std::vector<int> covered(54, 0);
    for (const Recipe& r : kRecipes) {
        std::istringstream in(r.materials);
        int material;
        while (in >> material) {
            SCOPED_TRACE(testing::Message() << "material " << material);
            if (material < 54) ++covered[size_t(material)];
            // A new smash for each material, so no piece of the previous one is left in the pools.
            BrickSmash s;
            s.Initialize(&buffer);
            // The brick stands still, so the speeds measured by the helpers are the pieces' own.
            s.Start(BrickMaterial(material), Vector3(999, 999, 999), place, Vector3(0, 0, 0), Vector2(160, 240), brick,
                    a, b, 0.0f);
            std::string order;
            // The list holds pointers to the smash's own sub-effects in start order, so comparing
            // addresses is enough to spell out the recipe's letters.
            for (int i = 0; i < s.effects.Count(); ++i)
                order += s.effects[i] == &s.debris ? 'D' : s.effects[i] == &s.shred ? 'S' : 'L';
            EXPECT_EQ(order, r.order);
            ExpectParticles(s, material, r);
            if (std::strchr(r.order, 'D')) ExpectChunks(s, material, r, a, b);
            if (std::strchr(r.order, 'S')) ExpectShreds(s, material, r, a);
            if (std::strchr(r.order, 'L')) ExpectSlivers(s, a);
            // The other half of the check: a sub-effect the row does not name must have nothing
            // active.
            EXPECT_EQ(s.debris.GetActiveCount() > 0, std::strchr(r.order, 'D') != nullptr);
            EXPECT_EQ(s.shred.GetActiveCount() > 0, std::strchr(r.order, 'S') != nullptr);
            EXPECT_EQ(s.slivers.GetActiveCount() > 0, std::strchr(r.order, 'L') != nullptr);
        }
    }
    // A 0 here is a material no row covers, and a 2 is one listed twice.
    for (int m = 0; m < 54; ++m) EXPECT_EQ(covered[size_t(m)], 1) << "material " << m << " in one row";
}

// Sparks fly out from the brick without the brick's own velocity.
TEST_F(SmashRecipes, SparksLeaveTheBricksVelocityBehind) {
    Nox::Transform place;
    BrickSmash s;
    s.Initialize(&buffer);
    // The brick moves at 1000 in y. Had the sparks taken that on, none could be slower than 1000 -
    // 300 = 700 across the board.
    s.Start(BrickMaterial(31), Vector3(), place, Vector3(0, 1000, 0), Vector2(160, 240), brick, 1, 1, 0);
    ASSERT_EQ(s.GetActiveSparks(), 6);
    for (int i = 0; i < 6; ++i) {
        const Spark& k = s.sparks[i];
        // Depth is left out, since the 200 to 300 range holds for the motion across the board.
        const float across = std::sqrt(k.vel.x * k.vel.x + k.vel.y * k.vel.y);
        EXPECT_GE(across, 200.0f * 0.999f) << i;
        EXPECT_LE(across, 300.0f * 1.001f) << i;
    }
}

}  // namespace
