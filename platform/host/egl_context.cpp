/*
 * Makes an OpenGL ES 2 context without any window surface and draws into a framebuffer object
 * backed by two renderbuffers. Create opens the shared display, picks a config, makes the context
 * current and then builds the targets; a failure after the context exists undoes it through
 * Destroy. Contexts share one process-wide display, counted by its users and terminated when the
 * last one is destructed, except under AddressSanitizer. The pixel readers turn GL's bottom-up
 * rows into top-down ones. GL calls act on the current context, so this one must be current when
 * they are used.
 */
#include "platform/host/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstring>

#include "platform/host/gl_state.h"
#include "platform/host/log.h"
#include "platform/host/sanitizer.h"

namespace host {

namespace {

// One display for the whole process: Mesa hands back the same EGLDisplay for
// the same platform anyway, so terminating it under one context would pull it
// from under another.
EGLDisplay g_display = EGL_NO_DISPLAY;
// The number of EglContext objects holding the display. OpenDisplay adds one per object and the
// destructor takes it back; Destroy leaves it alone.
int g_displayUsers = 0;

// Matches whole names in a space-separated list. A plain substring search would find "EGL_a"
// inside "EGL_a_b"; here the character after the match must be a space or the end, and the search
// goes on behind a partial match.
bool HasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    size_t len = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += len) {
        bool startOk = (p == list) || p[-1] == ' ';
        bool endOk = p[len] == ' ' || p[len] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

EGLDisplay OpenSurfacelessDisplay() {
    // No display exists yet, so this asks for the client extensions. EGL returns null where it
    // does not support that query, and HasExtension then answers false, which leads to the default
    // display.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr) {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (d != EGL_NO_DISPLAY) return d;
        }
    }
    // Works when EGL_PLATFORM=surfaceless is set.
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

EglContext::EglContext()
    : display_(nullptr), config_(nullptr), context_(nullptr), framebuffer_(0), colorBuffer_(0),
      depthBuffer_(0), width_(0), height_(0) {}

EglContext::~EglContext() {
    // Must come before the display can be terminated, since destroying the context still needs it.
    Destroy();
    if (display_ != nullptr) {
        // A set display_ means this object holds one use of the display, so an object that never
        // opened it takes nothing off the count.
        display_ = nullptr;
        if (--g_displayUsers == 0 && !kUnderAsan) {
            // Under AddressSanitizer the driver unload reports a false leak.
            eglTerminate(g_display);
            g_display = EGL_NO_DISPLAY;
        }
    }
}

bool EglContext::OpenDisplay() {
    // Returning early keeps the count at one per object, however often Create runs.
    if (display_ != nullptr) return true;
    if (g_display == EGL_NO_DISPLAY) {
        EGLDisplay d = OpenSurfacelessDisplay();
        if (d == EGL_NO_DISPLAY) {
            Log("egl", "no EGL display");
            return false;
        }
        EGLint major = 0, minor = 0;
        if (!eglInitialize(d, &major, &minor)) {
            Log("egl", "eglInitialize failed (0x%x)", eglGetError());
            return false;
        }
        // Stored only after eglInitialize succeeded, so a failed attempt is not mistaken for an
        // open display and the next call starts afresh.
        g_display = d;
    }
    ++g_displayUsers;
    display_ = g_display;
    return true;
}

bool EglContext::ChooseConfig() {
    // The choice outlives Destroy, so Recreate builds the new context with the same config.
    if (config_ != nullptr) return true;
    // The default surface type asks for windows, which surfaceless lacks.
    const EGLint attribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig configs[64];
    EGLint n = 0;
    if (!eglChooseConfig(display_, attribs, configs, 64, &n) || n == 0) {
        Log("egl", "no ES2 config");
        return false;
    }
    // Mesa lists 10-10-10-2 configs first; we draw into our own FBO, but keep
    // the context's config plain 8-bit anyway.
    config_ = configs[0];
    for (EGLint i = 0; i < n; ++i) {
        EGLint r = 0, g = 0, b = 0, a = 0;
        eglGetConfigAttrib(display_, configs[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(display_, configs[i], EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(display_, configs[i], EGL_BLUE_SIZE, &b);
        eglGetConfigAttrib(display_, configs[i], EGL_ALPHA_SIZE, &a);
        // Takes the first config with exactly 8 bits per channel; a 10-10-10-2 one is passed over.
        // If none of the up to 64 returned fits, the first one stays chosen.
        if (r == 8 && g == 8 && b == 8 && a == 8) {
            config_ = configs[i];
            break;
        }
    }
    return true;
}

bool EglContext::Create(int width, int height) {
    // Done before the size is checked, so even a call with a bad size ends the old context.
    Destroy();
    if (width <= 0 || height <= 0) return false;
    if (!OpenDisplay()) return false;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return false;
    if (!ChooseConfig()) return false;
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(display_, static_cast<EGLConfig>(config_), EGL_NO_CONTEXT, contextAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        Log("egl", "eglCreateContext failed (0x%x)", eglGetError());
        return false;
    }
    context_ = ctx;
    // CreateTargets reads the size from these fields, so they are set before it runs.
    width_ = width;
    height_ = height;
    if (!MakeCurrent() || !CreateTargets()) {
        // Copes with half-built targets: names that were never made are still 0 and are skipped.
        Destroy();
        return false;
    }
    return true;
}

bool EglContext::CreateTargets() {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    // One renderbuffer holds both depth and stencil. Core ES 2 has no combined attachment point,
    // so it is attached twice, once for each.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log("egl", "framebuffer incomplete (0x%x)", status);
        return false;
    }
    // The GL viewport and the sizes kept by the host's GL state are set together so that they
    // agree. The framebuffer stays bound, ready for drawing.
    glViewport(0, 0, width_, height_);
    SetFrameSize(width_, height_);
    SetDefaultViewport(0, 0, width_, height_);
    return true;
}

void EglContext::DeleteTargets() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (colorBuffer_ != 0) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_ != 0) glDeleteRenderbuffers(1, &depthBuffer_);
    framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
}

void EglContext::Destroy() {
    if (context_ == nullptr) return;
    // GL names belong to a context, so deleting them while another one is current could hit that
    // one's objects. If this context cannot be made current, the deletes are skipped and the names
    // go with the context.
    if (eglGetCurrentContext() == context_ || MakeCurrent()) DeleteTargets();
    // EGL puts off destroying a context for as long as it is current, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, static_cast<EGLContext>(context_));
    context_ = nullptr;
    framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
    // Names of the old context must not be deleted in the next one.
    NotifyGlContextLost();
}

// Works because Destroy keeps width_ and height_. Before a first Create both are 0, and Create
// returns false.
bool EglContext::Recreate() {
    int w = width_, h = height_;
    return Create(w, h);
}

bool EglContext::MakeCurrent() {
    if (context_ == nullptr) return false;
    // No surface is bound for drawing or reading, so pixels have to go to the framebuffer object.
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_))) {
        Log("egl", "eglMakeCurrent failed (0x%x)", eglGetError());
        return false;
    }
    return true;
}

void EglContext::BindFramebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

bool EglContext::ReadPixels(int x, int y, int w, int h, uint8_t* out) {
    if (context_ == nullptr || out == nullptr || w <= 0 || h <= 0) return false;
    // A rectangle that sticks out of the frame is refused, not clipped, and out stays untouched.
    if (x < 0 || y < 0 || x + w > width_ || y + h > height_) return false;
    // The caller's framebuffer binding and pack alignment are saved and put back, so a read in
    // mid-frame does not disturb drawing. Alignment 1 keeps rows tight: with 8, rows of 3 pixels
    // would lie 16 bytes apart instead of 12. The flip, for height 100, y 10 and h 20, starts at
    // GL row 70, and rows 70 to 89 are the wanted ones.
    GLint oldFbo = 0, oldPack = 4;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldPack);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL rows come bottom-up: read the flipped rectangle, then reverse rows.
    glReadPixels(x, height_ - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
    glPixelStorei(GL_PACK_ALIGNMENT, oldPack);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFbo));
    size_t rowBytes = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> row(rowBytes);
    // Swaps rows from both ends towards the middle. With 5 rows, 0 and 4 change places, then 1 and
    // 3, and row 2 stays.
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = out + static_cast<size_t>(top) * rowBytes;
        uint8_t* b = out + static_cast<size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    return true;
}

std::vector<uint8_t> EglContext::ReadPixels() {
    std::vector<uint8_t> pixels;
    if (context_ == nullptr) return pixels;
    pixels.resize(static_cast<size_t>(width_) * height_ * 4);
    // An empty vector means failure, so callers must check for it before indexing.
    if (!ReadPixels(0, 0, width_, height_, pixels.data())) pixels.clear();
    return pixels;
}

uint32_t EglContext::PixelAt(int x, int y) {
    uint8_t p[4] = {0, 0, 0, 0};
    // A failed read gives 0, the same value as a fully transparent black pixel.
    if (!ReadPixels(x, y, 1, 1, p)) return 0;
    // Red goes into the top byte whatever the machine's byte order: 255, 128, 0, 255 gives
    // 0xFF8000FF.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace host
