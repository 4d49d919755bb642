#include "tests/support/gl_fixture.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "platform/host/gl_cache.h"

// Leaks inside the system's GL driver (Mesa's software rasterizer keeps
// per-context caches it frees lazily or never) are not ours. Read by
// LeakSanitizer in the sanitizer build; unused otherwise.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\n";
}

namespace testgl {

host::EglContext* Context() {
    static host::EglContext* context = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // Tests run headless even when a display is present.
        setenv("EGL_PLATFORM", "surfaceless", 0);
        auto* c = new host::EglContext();
        if (c->Create(kWidth, kHeight)) {
            context = c;
        } else {
            delete c;
        }
    }
    // Left alive at exit on purpose: the driver may already be gone when
    // static destructors run.
    return context;
}

Rgba Pixel(int x, int y) {
    Rgba c = {0, 0, 0, 0};
    host::EglContext* ctx = Context();
    if (ctx != nullptr) ctx->ReadPixels(x, y, 1, 1, &c.r);
    return c;
}

bool Near(Rgba got, Rgba want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
}

void Clear(float r, float g, float b, float a) {
    glClearColor(r, g, b, a);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

std::vector<uint8_t> ReadFrame() {
    host::EglContext* ctx = Context();
    return ctx != nullptr ? ctx->ReadPixels() : std::vector<uint8_t>();
}

const char* ShaderDir() {
    static const std::string dir = std::string(BRICKFALL_SOURCE_DIR) + "/assets/shaders";
    return dir.c_str();
}

void OrthoPixels(int w, int h, float* m) {
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = 2.0f / w;
    m[5] = -2.0f / h;
    m[10] = 1.0f / 1000.0f;
    m[12] = -1.0f;
    m[13] = 1.0f;
    m[15] = 1.0f;
}

unsigned TakeGlError() {
    GLenum first = glGetError();
    while (glGetError() != GL_NO_ERROR) {
    }
    return first;
}

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

}  // namespace testgl

void GlTest::SetUp() {
    gl = testgl::Context();
    if (gl == nullptr) GTEST_SKIP() << "no headless GL context";
    gl->MakeCurrent();
    gl->BindFramebuffer();
    glViewport(0, 0, gl->Width(), gl->Height());
    // Tests set GL state directly too: each starts with the host's cache empty.
    host::InvalidateGlStateCache();
    testgl::TakeGlError();
}

