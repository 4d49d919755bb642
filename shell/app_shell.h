// The application shell: the start hook the host calls, the application
// object that answers the host's lifecycle callbacks, the root layer that
// starts every game service and turns the host's touch, key and mouse events
// into the state of the input devices, the frame renderer that draws the
// current scene, and the entry points the platform bridge reaches.
// Everything here runs on the host's frame thread.
#pragma once

#include <vector>

#include "foundation/array.h"
#include "foundation/vector.h"
#include "platform/host/application.h"
#include "platform/host/frame_renderer.h"
#include "platform/host/scene.h"
#include "shell/input_device.h"

class Graphics;

namespace host {
class CustomEvent;
class Event;
class EventListener;
class Touch;
}  // namespace host

class AppShell : public host::Application {
public:
    // Creates the devices: "keyboard", "typing", "mouse", "touch".
    AppShell();
    ~AppShell() override;

    void GetSurfaceAttributes(host::SurfaceAttributes& out) const override;
    bool Launched() override;
    void EnteredBackground() override;
    void EnteringForeground() override;

    // The application the start hook made, or null.
    static AppShell* Get();

    KeyboardDevice keyboard;
    TypingDevice typing;
    MouseDevice mouse;
    TouchDevice touch;
    Graphics* graphics;
};

class CustomFrameRenderer : public host::FrameRenderer {
public:
    void SetUp() override {}
    void CleanUp() override {}
    // Keeps the host's default viewport and renders the current scene.
    void Render(host::Scene* scene) override;
    void* QueryInterface() override { return nullptr; }
};

class RootScene : public host::Layer {
public:
    // Null when the layer's own initialisation fails.
    static RootScene* Create();

    bool Init() override;
    void Update(float dt) override;

protected:
    // Ends the sound system.
    ~RootScene() override;

private:
    void StopOnContentFault();

    CustomFrameRenderer renderer;
    host::EventListener* listeners[4] = {};
    bool stopped = false;
};

namespace NoxGame {
void Disable();
void Enable();
void Suspend();
void Resume();
void AddSession();
void UserImage(int value);
void MessageResponse(int a, int b);
}  // namespace NoxGame

// The host's application-init hook: a new AppShell replaces any earlier one.
void AppShellStartHook();
// At the end of the run, while the GL context is still current: the
// director with its scenes, then the application with its devices and the
// graphics device.
void AppShellShutdownHook();

// Touch object -> slot of the touch device; null entries are free slots.
extern Nox::Array<host::Touch*> touchMap;
extern Nox::Array<unsigned char> g_resKey;
extern Vector<float, 2> g_designSize;

// The host's listeners, open for tests.
void HandleRendererRecreated(host::CustomEvent* e);
void HandleTouchesBegan(const std::vector<host::Touch*>& touches, host::Event* e);
void HandleTouchesMoved(const std::vector<host::Touch*>& touches, host::Event* e);
void HandleTouchesEnded(const std::vector<host::Touch*>& touches, host::Event* e);
void HandleTouchesCancelled(const std::vector<host::Touch*>& touches, host::Event* e);
void HandleKeyPressed(int keyCode, host::Event* e);
void HandleKeyReleased(int keyCode, host::Event* e);
void HandleMouseDown(host::Event* e);
void HandleMouseUp(host::Event* e);
void HandleMouseMove(host::Event* e);
void HandleMouseScroll(host::Event* e);
