// The headless view: an EGL context on Mesa with no display, drawing into
// the context's framebuffer object.
#include <GLES2/gl2.h>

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
    // Nothing swaps here, so nothing would ever wait for the driver: Mesa
    // queues frame after frame unrasterised and the run grows by tens of MB
    // a second. Finishing the frame is what a window's swap amounts to.
    void Present() override { glFinish(); }
    bool IsHeadless() const override { return true; }

private:
    EglContext context_;
};

}  // namespace

ViewBackend* CreateHeadlessBackend() { return new HeadlessBackend(); }

}  // namespace host
