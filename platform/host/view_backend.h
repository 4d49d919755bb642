// What the view needs from a GL surface: a window with its context, or a
// headless context rendering into a framebuffer object.
#pragma once

#include "platform/host/application.h"

namespace host {

class ViewBackend {
public:
    virtual ~ViewBackend() {}
    // Creates the context (and window) and makes it current.
    virtual bool Create(int width, int height, const SurfaceAttributes& attrs) = 0;
    virtual void Destroy() = 0;
    // Destroys only the GL context and builds a new one (the window stays).
    virtual bool RecreateContext() = 0;
    // The framebuffer that is the screen (0 for a window).
    virtual unsigned GetScreenFramebuffer() const = 0;
    virtual void Present() = 0;
    virtual bool IsHeadless() const = 0;
};

ViewBackend* CreateWindowBackend(const char* title);
ViewBackend* CreateHeadlessBackend();

}  // namespace host
