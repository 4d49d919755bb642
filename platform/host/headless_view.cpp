// The headless view.
#include <SDL.h>

#include "platform/host/view_backend.h"

namespace host {

namespace {

// Stand-in until the EGL context lands: SDL's offscreen driver.
class OffscreenBackend : public ViewBackend {
public:
    OffscreenBackend() : inner_(CreateWindowBackend("brickfall")) {}
    ~OffscreenBackend() override { delete inner_; }
    bool Create(int w, int h, const SurfaceAttributes& a) override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        return inner_->Create(w, h, a);
    }
    void Destroy() override { inner_->Destroy(); }
    bool RecreateContext() override { return inner_->RecreateContext(); }
    unsigned GetScreenFramebuffer() const override { return 0; }
    void Present() override { inner_->Present(); }
    bool IsHeadless() const override { return true; }

private:
    ViewBackend* inner_;
};

}  // namespace

ViewBackend* CreateHeadlessBackend() { return new OffscreenBackend(); }

}  // namespace host
