/*
 * Connects the host's callbacks to the game. The start hook makes the AppShell, Launched makes the
 * view, the graphics device and the root layer, and the layer's Init starts sound, the scene
 * director and the listeners. After that Update drives the director's frames, the frame renderer
 * drives its drawing, and the input handlers edit a device's current state, call SceneInput and
 * save the state. The scenes see input as the difference between saved and current state, so the
 * order of those steps matters. The shutdown hook takes the parts down again, director first.
 */
#include "shell/app_shell.h"

#include <memory>
#include <string>

#include "foundation/pack_key.h"
#include "graphics/graphics.h"
#include "graphics/resource_loader.h"
#include "platform/host/director.h"
#include "platform/host/event.h"
#include "platform/host/event_listener.h"
#include "platform/host/log.h"
#include "platform/host/paths.h"
#include "platform/host/touch.h"
#include "platform/host/view.h"
#include "shell/content_check.h"
#include "shell/nox_bridge.h"
#include "shell/play_services.h"
#include "shell/scene_director.h"
#include "shell/shared_buffers.h"
#include "shell/sound.h"

Nox::Array<host::Touch*> touchMap;
Nox::Array<unsigned char> g_resKey;
Vector<float, 2> g_designSize(768.0f, 1024.0f);

namespace {

// Owns the application; it is null before the start hook and after the shutdown hook, so the input
// handlers test it first.
std::unique_ptr<AppShell> g_app;

// The touch device keeps five slots; a touch beyond them is not written.
const int kTouchesPerEvent = TouchDevice::SLOT_COUNT;

void SceneInput() {
    if (gDirector) gDirector->SceneInput();
}

TouchDevice* Touches() { return g_app ? &g_app->touch : nullptr; }


void StartPlayServices() { QelGameCenter::GetInstance(); }

// A known touch keeps its slot for as long as it is down; a new one takes the first free entry
// before the array grows. With entries A, null, C a new touch D gets slot 1.
int TouchSlot(host::Touch* t) {
    int at = touchMap.Find(t);
    if (at >= 0) return at;
    for (int i = 0; i < touchMap.Count(); ++i) {
        if (touchMap[i] == nullptr) {
            touchMap[i] = t;
            return i;
        }
    }
    return touchMap.Push(t) - 1;
}

// Entries are cleared in place, since removing one would shift the later touches into other slots
// while their fingers are still down.
void ForgetTouch(host::Touch* t) {
    for (int i = 0; i < touchMap.Count(); ++i)
        if (touchMap[i] == t) touchMap[i] = nullptr;
}

// Cuts toward zero: 12.9 gives 12 and -0.5 gives 0.
int Truncate(float v) { return static_cast<int>(v); }

// Position, force and state of one touch; false for a slot beyond the five.
bool WriteTouch(TouchDevice& d, host::Touch* t, uint8_t state, bool position) {
    int slot = TouchSlot(t);
    // A sixth finger still gets a map entry, index 5, but nothing of it reaches the device, whose
    // arrays end at slot 4.
    if (slot < 0 || slot >= TouchDevice::SLOT_COUNT) return false;
    if (position) {
        host::Point p = t->GetLocation();
        // Positions are stored in pairs, x at the even index and y at the odd one: slot 3 fills 6
        // and 7.
        d.current.pos[slot * 2] = d.current.pos2[slot * 2] = Truncate(p.x);
        d.current.pos[slot * 2 + 1] = d.current.pos2[slot * 2 + 1] = Truncate(p.y);
        d.current.force[slot] = t->GetForce();
    }
    d.current.state[slot] = state;
    return true;
}

// Limits how many touches of one event are read. It doesn't replace the slot check in WriteTouch:
// an event with a single touch can still carry the one in slot 5.
int TouchCount(const std::vector<host::Touch*>& touches) {
    int n = static_cast<int>(touches.size());
    return n < kTouchesPerEvent ? n : kTouchesPerEvent;
}

host::MouseEvent* AsMouse(host::Event* e) {
    // The static_cast checks nothing at run time, so the type tag has to be tested first.
    if (!e || e->GetType() != host::Event::MOUSE) return nullptr;
    return static_cast<host::MouseEvent*>(e);
}

void WriteButton(MouseDevice& m, int button, uint8_t value) {
    // A button number outside the table is ignored, while the handlers still record the position
    // that came with it.
    if (button >= 0 && button < MouseDevice::BUTTON_COUNT) m.current.buttons[button] = value;
}

}  // namespace

// --- application -------------------------------------------------------------

AppShell::AppShell() : graphics(nullptr) {}

AppShell::~AppShell() {
    delete graphics;
    graphics = nullptr;
}

AppShell* AppShell::Get() { return g_app.get(); }

void AppShell::GetSurfaceAttributes(host::SurfaceAttributes& out) const {
    out.red = out.green = out.blue = out.alpha = 8;
    out.depth = 24;
    out.stencil = 8;
}

bool AppShell::Launched() {
    host::AddSearchPath("cube");
    host::AddSearchPath("shaders");
    host::Director* d = host::Director::Get();
    if (!d->GetView()) d->SetView(host::View::Create("brickfall"));
    // Asked again because creating the view can fail; everything below uses the view without a
    // test.
    if (!d->GetView()) return false;
    d->SetDisplayStats(false);
    d->SetAnimationInterval(1.0 / 60.0);
    // The Java side's answers come onto this thread through the bridge.
    NoxBridge::Install(d);
    // UserImage passes the answer to gDirector, which exists only once RootScene::Init has run; an
    // earlier answer is dropped.
    NoxBridge::SetUserImageHandler(NoxGame::UserImage);
    // This design size holds only until RootScene::Init replaces it with the frame size in pixels.
    d->GetView()->SetDesignResolution(g_designSize.x, g_designSize.y, host::RESOLUTION_NO_BORDER);
    // The device must exist before the shaders are checked and before the root layer makes the
    // director and runs its first frame.
    graphics = new Graphics();
    graphics->Initialize();
    CheckShaders(*graphics);
    RootScene* root = RootScene::Create();
    if (!root) return false;
    host::Scene* scene = new host::Scene();
    scene->AddChild(root);
    // Gives up the reference from Create; the scene holds the layer from here on. The scene itself
    // is handed to the host's director in the same way below.
    root->Release();
    d->RunWithScene(scene);
    scene->Release();
    return true;
}

void AppShell::EnteredBackground() {
    // The frame loop is told to stop before the director is suspended; EnteringForeground starts
    // it again before Resume.
    host::Director::Get()->StopAnimation();
    if (gDirector) gDirector->Suspend();
}

void AppShell::EnteringForeground() {
    host::Director::Get()->StartAnimation();
    if (gDirector) gDirector->Resume();
}

void AppShellStartHook() {
    host::Log("main", "brickfall starting");
    // The fault list outlives a run, and StopOnContentFault would end this run for a fault left
    // over from an earlier one.
    ClearContentFaults();
    g_app.reset(new AppShell());
}

void AppShellShutdownHook() {
    // Cleared first, so no late image answer is delivered while the director is being deleted.
    NoxBridge::SetUserImageHandler(nullptr);
    NoxBridge::Uninstall();
    delete gDirector;
    // Callbacks that come later test this pointer, so it must not keep the deleted address.
    gDirector = nullptr;
    // After every drawable that held a range in them, before the device goes.
    VB::DeleteSharedBuffers();
    // Deletes the AppShell and, through its destructor, the graphics device, which the director's
    // scenes and the shared buffers needed until now.
    g_app.reset();
}

// --- frame renderer ----------------------------------------------------------

void CustomFrameRenderer::Render(host::Scene*) {
    host::View* view = host::Director::Get() ? host::Director::Get()->GetView() : nullptr;
    if (view) view->SetDefaultViewport(view->GetDefaultViewport());
    if (gDirector) gDirector->SceneRender();
}

// --- root layer ----------------------------------------------------------------

RootScene* RootScene::Create() {
    // A failed Init releases the only reference, so the caller gets either a ready layer or null.
    RootScene* layer = new RootScene();
    if (!layer->Init()) {
        layer->Release();
        return nullptr;
    }
    return layer;
}

// The order carries dependencies: the key is built before the sound system gets it, the display
// size is set before the director enters its first scene, and the listeners come last, when there
// is a director to take their input.
bool RootScene::Init() {
    if (!Layer::Init()) return false;
    host::Director* d = host::Director::Get();
    host::View* view = d->GetView();
    StartPlayServices();

    BuildPackKey(g_resKey);
    FileName pack = GetResourcePath("media.pack");
    // The key is passed as a pointer and a length into the global array, which stays in place
    // after this call.
    Sound::InitializeSystem("sound/", pack.GetPath(), g_resKey.begin(), g_resKey.Count());

    // From here on one design unit is one pixel.
    host::Size frame = view->GetFrameSize();
    // A frame of 1080 by 1920 becomes a design size of 1080 by 1920, so the touch and mouse
    // positions written to the devices are display pixels.
    view->SetDesignResolution(frame.width, frame.height, host::RESOLUTION_EXACT_FIT);
    SetDisplaySize(static_cast<int>(frame.width), static_cast<int>(frame.height));

    gDirector = new SceneDirector();
    gDirector->SceneEnter();
    // One frame with a zero step runs inside Init, before the first Update; the check after it
    // catches a fault recorded while the first scene was set up.
    gDirector->SceneFrame(0.0);
    StopOnContentFault();

    // The view gets the address of a member of this layer, which is why the destructor has to take
    // it back.
    view->SetFrameRenderer(&renderer);

    host::EventDispatcher* events = d->GetEventDispatcher();
    // Each listener is kept in the array so that the destructor can remove it from the dispatcher.
    listeners[0] = events->AddCustomListener(host::kEventRendererRecreated, HandleRendererRecreated);

    touchMap.RemoveAll();
    // Room for 32 touches is reserved ahead; a map left with more capacity by an earlier layer
    // keeps it.
    if (touchMap.Capacity() < 32) {
        touchMap.Purge();
        touchMap.EnsureCapacity(32);
    }

    host::TouchListener* touches = new host::TouchListener();
    touches->onTouchesBegan = HandleTouchesBegan;
    touches->onTouchesMoved = HandleTouchesMoved;
    touches->onTouchesEnded = HandleTouchesEnded;
    touches->onTouchesCancelled = HandleTouchesCancelled;
    listeners[1] = events->AddListener(touches, 1);

    host::KeyboardListener* keys = new host::KeyboardListener();
    keys->onKeyPressed = HandleKeyPressed;
    keys->onKeyReleased = HandleKeyReleased;
    listeners[2] = events->AddListener(keys, 1);

    host::MouseListener* mouse = new host::MouseListener();
    mouse->onMouseDown = HandleMouseDown;
    mouse->onMouseUp = HandleMouseUp;
    mouse->onMouseMove = HandleMouseMove;
    mouse->onMouseScroll = HandleMouseScroll;
    listeners[3] = events->AddListener(mouse, 1);

    Schedule("Sound::UpdateSystem", [](float dt) { Sound::UpdateSystem(dt); }, 0.0f);
    ScheduleUpdate();
    return true;
}

void RootScene::Update(float dt) {
    Layer::Update(dt);
    if (gDirector) gDirector->SceneFrame(static_cast<double>(dt));
    // Checked after the frame, so a fault recorded during it ends the game in the same Update.
    StopOnContentFault();
}

// Without its required content the game would only show a blank or endless
// screen: it names what is wrong and ends, with status 1 (a headless run is a
// check, and must not pass).
void RootScene::StopOnContentFault() {
    // The flag makes later calls return at once, so the faults are logged and the end is requested
    // a single time.
    if (stopped || !HasContentFault()) return;
    stopped = true;
    const Nox::Array<CString<char> >& faults = GetContentFaults();
    for (int i = 0; i < faults.Count(); ++i) host::Log("brickfall", "cannot start the game: %s", faults[i].c_str());
    host::Director* d = host::Director::Get();
    d->SetExitStatus(1);
    d->End();
}

// The renderer is taken from the view only while it is still this layer's own, so one set by
// another layer stays. Without a host director there is nothing left to detach from.
RootScene::~RootScene() {
    Sound::FinalizeSystem();
    host::Director* d = host::Director::Get();
    if (!d) return;
    // The view and the dispatcher outlive the layer: leave nothing pointing here.
    if (d->GetView() && d->GetView()->GetFrameRenderer() == &renderer) d->GetView()->SetFrameRenderer(nullptr);
    // Entries are null when Init failed before it reached the listeners.
    for (host::EventListener* l : listeners)
        if (l) d->GetEventDispatcher()->RemoveListener(l);
}

// --- listeners -------------------------------------------------------------------

void HandleRendererRecreated(host::CustomEvent*) {
    // The device is restored before the textures are loaded into it again.
    if (Graphics* g = Graphics::Ref()) g->Restore();
    ReloadTextures();
}

// Each touch is written twice, up and then down, with the saved state taken in between. Both
// passes write the position, so a reused slot shows no jump from the place of the finger that had
// it before.
void HandleTouchesBegan(const std::vector<host::Touch*>& touches, host::Event*) {
    TouchDevice* d = Touches();
    if (!d) return;
    int n = TouchCount(touches);
    // The saved state shows each new touch up, so the tree sees it go down.
    for (int i = 0; i < n; ++i) WriteTouch(*d, touches[size_t(i)], TouchDevice::STATE_UP, true);
    d->SaveState();
    for (int i = 0; i < n; ++i) WriteTouch(*d, touches[size_t(i)], TouchDevice::STATE_DOWN, true);
    SceneInput();
    // Saved and current state are made equal again, so the next event doesn't show this press a
    // second time; the other handlers end the same way for their own changes.
    d->SaveState();
}

void HandleTouchesMoved(const std::vector<host::Touch*>& touches, host::Event*) {
    TouchDevice* d = Touches();
    if (!d) return;
    // Saved before the writes, so the scene finds the old position in the saved state and the new
    // one in the current state.
    d->SaveState();
    int n = TouchCount(touches);
    for (int i = 0; i < n; ++i) WriteTouch(*d, touches[size_t(i)], TouchDevice::STATE_DOWN, true);
    SceneInput();
    d->SaveState();
}

void HandleTouchesEnded(const std::vector<host::Touch*>& touches, host::Event*) {
    TouchDevice* d = Touches();
    if (!d) return;
    d->SaveState();
    int n = TouchCount(touches);
    for (int i = 0; i < n; ++i) {
        WriteTouch(*d, touches[size_t(i)], TouchDevice::STATE_UP, true);
        // Must follow the write, which looks the slot up by touch. With entries null, B,
        // forgetting B first would put its release into slot 0 and leave slot 1 down.
        ForgetTouch(touches[size_t(i)]);
    }
    SceneInput();
    d->SaveState();
}

void HandleTouchesCancelled(const std::vector<host::Touch*>& touches, host::Event*) {
    TouchDevice* d = Touches();
    if (!d) return;
    d->SaveState();
    int n = TouchCount(touches);
    for (int i = 0; i < n; ++i) {
        // The touch goes up like an ended one, but position and force keep the values last written
        // for the slot.
        WriteTouch(*d, touches[size_t(i)], TouchDevice::STATE_UP, false);
        ForgetTouch(touches[size_t(i)]);
    }
    SceneInput();
    d->SaveState();
}

void HandleKeyPressed(int keyCode, host::Event*) {
    if (!g_app) return;
    KeyboardDevice& k = g_app->keyboard;
    // The mask keeps the index in 0..255: code 0x141 lands on key 0x41 and shares its entry.
    int key = keyCode & 0xFF;
    k.SaveState();
    if (k.savedKeys[key] == 0) ++k.pressedCount;  // a repeat of a held key counts once
    k.keys[key] = 1;
    SceneInput();
    k.SaveState();
}

void HandleKeyReleased(int keyCode, host::Event*) {
    if (!g_app) return;
    KeyboardDevice& k = g_app->keyboard;
    int key = keyCode & 0xFF;
    k.SaveState();
    // Only a key recorded as down lowers the count, so a release without a press can't take it
    // below zero.
    if (k.savedKeys[key] != 0) --k.pressedCount;
    k.keys[key] = 0;
    SceneInput();
    k.SaveState();
}

namespace {

// The shared frame of the mouse handlers; write changes the current state.
template <typename Write>
void MouseInput(host::Event* e, Write write) {
    if (!g_app) return;
    MouseDevice& m = g_app->mouse;
    m.SaveState();
    host::MouseEvent* me = AsMouse(e);
    // An event of another type ends here: the state has been saved, but the scene gets no input
    // call.
    if (!me) return;
    write(m, *me);
    m.current.reserved[0] = m.current.reserved[1] = 0;
    SceneInput();
    m.SaveState();
}

void SetPosition(MouseDevice& m, const host::MouseEvent& e) {
    m.current.x = Truncate(e.GetLocation().x);
    m.current.y = Truncate(e.GetLocation().y);
}

}  // namespace

void HandleMouseDown(host::Event* e) {
    MouseInput(e, [](MouseDevice& m, const host::MouseEvent& me) {
        WriteButton(m, me.GetButton(), 1);
        SetPosition(m, me);
    });
}

void HandleMouseUp(host::Event* e) {
    MouseInput(e, [](MouseDevice& m, const host::MouseEvent& me) {
        WriteButton(m, me.GetButton(), 0);
        SetPosition(m, me);
    });
}

void HandleMouseMove(host::Event* e) {
    // The buttons keep their state, so a move with one held reads as a drag.
    MouseInput(e, [](MouseDevice& m, const host::MouseEvent& me) { SetPosition(m, me); });
}

void HandleMouseScroll(host::Event* e) {
    // Fractions are cut: a scroll of 0.6 gives 0 and -1.5 gives -1. The position is left as it
    // was.
    MouseInput(e, [](MouseDevice& m, const host::MouseEvent& me) { m.current.wheel = Truncate(me.GetScrollY()); });
}

// --- entry points of the platform bridge ----------------------------------------

namespace NoxGame {
// Disable and Enable are empty: a call to either changes nothing.
void Disable() {}
void Enable() {}
void Suspend() {
    // The same director call as EnteredBackground makes, but the host's animation keeps running.
    if (gDirector) gDirector->Suspend();
}
void Resume() {
    if (gDirector) gDirector->Resume();
}
void AddSession() {
    if (gDirector) gDirector->AddSession();
}
void UserImage(int value) {
    if (gDirector) gDirector->UserImage(value);
}
void MessageResponse(int a, int b) {
    // Without a director the answer is dropped, as in the other entry points here.
    if (gDirector) gDirector->MessageResponse(a, b);
}
}  // namespace NoxGame
