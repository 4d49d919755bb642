// Shared headless GL harness: one EGL context per test process, created on
// first use, plus read-back helpers. Derive a test fixture from GlTest.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/host/egl_context.h"

namespace testgl {

// Frame size of the shared context unless a test asks otherwise.
constexpr int kWidth = 64;
constexpr int kHeight = 64;

// The process-wide context (created at kWidth x kHeight on first call);
// null when no context could be made.
host::EglContext* Context();

struct Rgba {
    uint8_t r, g, b, a;
};

// Reads one pixel, y down from the top row.
Rgba Pixel(int x, int y);
// True when every channel is within tolerance of the expected value.
bool Near(Rgba got, Rgba want, int tolerance = 2);
// Clears colour (given colour), depth (1) and stencil of the current frame.
void Clear(float r, float g, float b, float a);
// Top row first.
std::vector<uint8_t> ReadFrame();
// The game's shader folder in the source tree (assets/shaders).
const char* ShaderDir();
// Projection in the row-vector convention that maps view pixels (x right,
// y down, origin top left, w x h) to clip space, and z in -1000..1000 to
// -1..1 (nearer the eye = smaller z).
void OrthoPixels(int w, int h, float* out16);
// Compact GL error check: returns the first pending error, 0 when none.
unsigned TakeGlError();

std::ostream& operator<<(std::ostream& os, const Rgba& c);

}  // namespace testgl

// Base for GL tests: skips the test when no context can be made, rebinds the
// frame buffer and viewport before each test.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    host::EglContext* gl = nullptr;
};

// Compares a pixel with a tolerance, printing both on failure.
#define EXPECT_PIXEL_NEAR(x, y, want, tol)                                                     \
    do {                                                                                       \
        testgl::Rgba got_ = testgl::Pixel((x), (y));                                           \
        EXPECT_TRUE(testgl::Near(got_, (want), (tol)))                                         \
            << "pixel (" << (x) << "," << (y) << ") is " << got_ << ", want " << (want);       \
    } while (0)
