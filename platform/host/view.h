// The GL view: a window or a headless surface, its frame size, design
// resolution and default viewport, and the frame-renderer hook.
#pragma once

#include "platform/host/application.h"
#include "platform/host/geometry.h"

namespace host {

class FrameRenderer;
class ViewBackend;

// How the design resolution maps onto the frame.
enum ResolutionPolicy {
    RESOLUTION_EXACT_FIT = 0,     // stretch both axes to the frame
    RESOLUTION_NO_BORDER = 1,     // keep the aspect, fill the frame, crop the overflow
    RESOLUTION_SHOW_ALL = 2,      // keep the aspect, fit inside the frame, bars around
    RESOLUTION_FIXED_HEIGHT = 3,  // keep the design height, widen the design to the frame
    RESOLUTION_FIXED_WIDTH = 4,   // keep the design width, heighten the design to the frame
};

class View {
public:
    // Opens a window or a headless surface as the run was set up (size, mode),
    // with the current application's surface attributes. Null on failure.
    static View* Create(const char* title);
    // For tests and tools: a view on the given backend (taken over).
    static View* CreateWith(ViewBackend* backend, int width, int height, const SurfaceAttributes& attrs);
    ~View();

    // Size of the frame in pixels.
    Size GetFrameSize() const { return frame_; }
    bool IsHeadless() const;

    // A policy outside 0..4 is taken as exact fit. Sets the default viewport.
    void SetDesignResolution(float width, float height, int policy);
    Size GetDesignSize() const { return design_; }
    int GetResolutionPolicy() const { return policy_; }
    float GetScaleX() const { return scaleX_; }
    float GetScaleY() const { return scaleY_; }

    // The viewport set before every frame-renderer call (kept in gl_state.h, where
    // render-to-texture restores it from). Set also applies it now.
    Viewport GetDefaultViewport() const;
    void SetDefaultViewport(const Viewport& viewport);

    // Not owned; null removes the hook. Calls CleanUp on the old, SetUp on the new.
    void SetFrameRenderer(FrameRenderer* renderer);
    FrameRenderer* GetFrameRenderer() const { return renderer_; }

    // Host side.
    // Binds the screen framebuffer, sets the default viewport, clears colour, depth and stencil.
    void BeginFrame();
    void Present();
    // Destroys the GL context and builds a new one; the caller raises the event.
    bool RecreateContext();
    unsigned GetScreenFramebuffer() const;
    // The screen's pixels, rows from the top, 4 bytes a pixel (RGBA); out holds w*h*4 bytes.
    bool ReadScreen(unsigned char* out) const;

    View(const View&) = delete;
    View& operator=(const View&) = delete;

private:
    View() {}

    ViewBackend* backend_ = nullptr;
    Size frame_;
    Size design_;
    int policy_ = RESOLUTION_EXACT_FIT;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    FrameRenderer* renderer_ = nullptr;
};

}  // namespace host
