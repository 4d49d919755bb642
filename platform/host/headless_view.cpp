// The headless view: an EGL context on Mesa with no display, drawing into
// the context's framebuffer object.
#include "platform/host/egl_context.h"
#include "platform/host/view_backend.h"

namespace host {

namespace {

class HeadlessBackend : public ViewBackend {
public:
    // The context's FBO is always RGBA8 with depth 24 and stencil 8: what the game asks for.
    bool Create(int width, int height, const SurfaceAttributes&) override {
        return context_.Create(width, height);
    }
    void Destroy() override { context_.Destroy(); }
    bool RecreateContext() override { return context_.Recreate(); }
    unsigned GetScreenFramebuffer() const override { return context_.Framebuffer(); }
    void Present() override {}
    bool IsHeadless() const override { return true; }

private:
    EglContext context_;
};

}  // namespace

ViewBackend* CreateHeadlessBackend() { return new HeadlessBackend(); }

}  // namespace host
