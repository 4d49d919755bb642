/*
 * Opens a GL surface through a ViewBackend, fits the design resolution into its frame, and runs
 * the per-frame clear, the present and the pixel read. Creating a view and rebuilding its context
 * follow the same order: the backend makes the context, the loss notice goes out, the frame size
 * is set, and only then is a default viewport set. That viewport lives in the shared GL state
 * rather than in the view, so the getter reads it back from there. A frame is BeginFrame, the
 * drawing, then Present.
 */
#include "platform/host/view.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/host/director.h"
#include "platform/host/frame_renderer.h"
#include "platform/host/gl_cache.h"
#include "platform/host/gl_state.h"
#include "platform/host/options.h"
#include "platform/host/view_backend.h"

namespace host {

// Without a director the settings come from default options and whether a display is available. An
// application, when there is one, fills in the surface attributes before the context is made.
View* View::Create(const char* title) {
    RunSettings s;
    if (Director* d = Director::Get())
        s = d->GetSettings();
    else
        s = ResolveSettings(Options(), DisplayAvailable());
    SurfaceAttributes attrs;
    if (Application* app = Application::GetInstance()) app->GetSurfaceAttributes(attrs);
    ViewBackend* backend = s.headless ? CreateHeadlessBackend() : CreateWindowBackend(title);
    return CreateWith(backend, s.width, s.height, attrs);
}

// Takes over the backend whatever the outcome: on failure it is deleted here, on success the
// view's destructor deletes it. The design starts equal to the frame, so both scales begin at 1.
View* View::CreateWith(ViewBackend* backend, int width, int height, const SurfaceAttributes& attrs) {
    if (!backend) return nullptr;
    if (!backend->Create(width, height, attrs)) {
        delete backend;
        return nullptr;
    }
    NotifyGlContextLost();  // a new context: names of any earlier one are void
    SetFrameSize(width, height);
    View* v = new View();
    v->backend_ = backend;
    v->frame_.width = float(width);
    v->frame_.height = float(height);
    v->SetDesignResolution(float(width), float(height), RESOLUTION_EXACT_FIT);
    return v;
}

// The renderer's CleanUp runs first, while the backend still exists.
View::~View() {
    SetFrameRenderer(nullptr);
    delete backend_;
    NotifyGlContextLost();
}

bool View::IsHeadless() const { return backend_->IsHeadless(); }

void View::SetDesignResolution(float width, float height, int policy) {
    // Written as negated comparisons so that NaN is refused too. A refused size leaves design,
    // policy and viewport as they were.
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    if (policy < RESOLUTION_EXACT_FIT || policy > RESOLUTION_FIXED_WIDTH) policy = RESOLUTION_EXACT_FIT;
    design_.width = width;
    design_.height = height;
    policy_ = policy;
    float sx = frame_.width / width;
    float sy = frame_.height / height;
    // With a 1920x1080 frame and a 960x640 design, sx is 2 and sy is 1.6875. No border takes 2 and
    // gives a 1920x1280 viewport; show all takes 1.6875 and gives 1620x1080. Fixed height takes
    // 1.6875 and widens the design to about 1137.8; fixed width takes 2 and sets the design height
    // to 540.
    switch (policy) {
    case RESOLUTION_NO_BORDER: sx = sy = std::max(sx, sy); break;
    case RESOLUTION_SHOW_ALL: sx = sy = std::min(sx, sy); break;
    case RESOLUTION_FIXED_HEIGHT:
        sx = sy;
        design_.width = frame_.width / sx;
        break;
    case RESOLUTION_FIXED_WIDTH:
        sy = sx;
        design_.height = frame_.height / sy;
        break;
    default: break;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    Viewport vp;
    vp.width = int(std::lround(design_.width * sx));
    vp.height = int(std::lround(design_.height * sy));
    // Centres the viewport. The offset is negative when the viewport exceeds the frame: 1280 high
    // in a 1080 frame gives y = -100, which crops both edges equally.
    vp.x = int(std::lround((frame_.width - float(vp.width)) * 0.5f));
    vp.y = int(std::lround((frame_.height - float(vp.height)) * 0.5f));
    SetDefaultViewport(vp);
}

Viewport View::GetDefaultViewport() const {
    Viewport v;
    host::GetDefaultViewport(&v.x, &v.y, &v.width, &v.height);
    return v;
}

void View::SetDefaultViewport(const Viewport& viewport) {
    host::SetDefaultViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    ApplyDefaultViewport();
}

void View::SetFrameRenderer(FrameRenderer* renderer) {
    // Setting the same renderer again does nothing, so SetUp and CleanUp stay paired.
    if (renderer == renderer_) return;
    if (renderer_) renderer_->CleanUp();
    renderer_ = renderer;
    if (renderer_) renderer_->SetUp();
}

unsigned View::GetScreenFramebuffer() const { return backend_->GetScreenFramebuffer(); }

void View::BeginFrame() {
    BindFramebuffer(backend_->GetScreenFramebuffer());
    ApplyDefaultViewport();
    // The game may leave masks or the scissor set; a clear obeys them.
    SetCapability(GL_SCISSOR_TEST, false);
    SetColorMask(true, true, true, true);
    SetDepthMask(true);
    SetStencilMask(0xFF);
    SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    SetClearDepth(1.0f);
    SetClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void View::Present() { backend_->Present(); }

bool View::RecreateContext() {
    Viewport keep = GetDefaultViewport();  // a new context starts with a full-frame one
    if (!backend_->RecreateContext()) return false;
    NotifyGlContextLost();
    SetFrameSize(int(frame_.width), int(frame_.height));
    // Put back last, over the full-frame viewport, so a design resolution set earlier still holds.
    SetDefaultViewport(keep);
    return true;
}

bool View::ReadScreen(unsigned char* out) const {
    int w = int(frame_.width), h = int(frame_.height);
    if (!out || w <= 0 || h <= 0) return false;
    // glGetError hands back one flag a call, hence the loop; the limit of 16 keeps a context that
    // reports errors without end from hanging the read.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }  // earlier errors are not the read's
    // The binding is asked from GL and restored after the read, so a caller in the middle of
    // render-to-texture keeps its target.
    GLint oldFb = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFb);
    BindFramebuffer(backend_->GetScreenFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
    BindFramebuffer(GLuint(oldFb));
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows come bottom-up; turn them so row 0 is the top of the screen.
    size_t stride = size_t(w) * 4;
    std::vector<unsigned char> row(stride);
    // Swaps rows from the outside in. With h = 5, rows 0 and 4 and then 1 and 3 change places, and
    // row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
        unsigned char* a = out + size_t(y) * stride;
        unsigned char* b = out + size_t(h - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return true;
}

}  // namespace host
