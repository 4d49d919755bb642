// The application base: the host calls these on the frame thread.
#pragma once

namespace host {

// Bits of the GL surface the application asks for before the view is created.
struct SurfaceAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

class Application {
public:
    // The newest application becomes the current one; destroying it clears it.
    Application();
    virtual ~Application();

    // Asked once, before the view and its GL context exist.
    virtual void GetSurfaceAttributes(SurfaceAttributes& out) const;
    // The host is up; create the view and run the first scene. False ends the run.
    virtual bool Launched() = 0;
    virtual void EnteredBackground() = 0;
    virtual void EnteringForeground() = 0;

    static Application* GetInstance();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
};

// Called by the host once at start-up to create the application object.
typedef void (*AppInitHook)();

}  // namespace host
