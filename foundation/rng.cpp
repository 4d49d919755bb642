/*
 * Turns the plain 32-bit draw of a concrete generator into floats, doubles and bounded integers,
 * using at most one draw per result.
 */
#include "foundation/rng.h"

float IRNG::GenerateF32() { return float(GenerateU32()) * 2.3283064365386963e-10f; }

double IRNG::GenerateF64() { return double(GenerateU32()) / 4294967295.0; }

int IRNG::GenerateS32(int a, int b) {
    if (a == b) return a;
    // 64-bit so that ranges spanning the whole int range do not overflow.
    int64_t d = int64_t(b) - int64_t(a);
    uint64_t draw = GenerateU32();
    // For a = 5, b = 2 the line below applies: d = -3, draw % 4 is 0 to 3, giving 5 down to 2.
    if (d > 0) return int(int64_t(a) + int64_t(draw % uint64_t(d + 1)));
    return int(int64_t(a) - int64_t(draw % uint64_t(1 - d)));
}

uint32_t IRNG::GenerateU32(uint32_t a, uint32_t b) {
    if (a == b) return a;
    uint32_t n = b - a + 1u;
    uint32_t draw = GenerateU32();
    // b - a + 1 wraps to 0 for the full range, where the modulo would divide by zero.
    if (n == 0) return draw;
    return a + draw % n;
}

float IRNG::GenerateF32(float a, float b) { return a + (b - a) * GenerateF32(); }

double IRNG::GenerateF64(double a, double b) { return a + (b - a) * GenerateF64(); }
