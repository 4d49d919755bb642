/*
 * Drives the frame loop and owns what it works on: the view, a reference to the running scene, and
 * the queues of drains, captures and autoreleased objects. RunApplication builds a Director, lets
 * the application start and set a view, then calls RunFrame until the run ends, a signal arrives
 * or the frame count is reached. Live SDL events and replayed ones both go through the input
 * router, which feeds the dispatcher. Work queued from inside a callback is handled by swapping
 * lists or by deferring removal, so callbacks may add more of it. At the end the scene goes first,
 * then the application's shutdown hook runs, and the view goes last.
 */
#include "platform/host/director.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <unistd.h>

#include "platform/host/frame_renderer.h"
#include "platform/host/gl_state.h"
#include "platform/host/keys.h"
#include "platform/host/log.h"
#include "platform/host/paths.h"
#include "platform/host/png_writer.h"
#include "platform/host/scene.h"
#include "platform/host/view.h"

namespace host {

namespace {

// Set by the constructor, so the newest director wins; the destructor clears it only if it still
// points at that director.
Director* g_director = nullptr;
FrameObserver* g_observer = nullptr;
// A signal handler may portably write little more than this type, so the handler just sets the
// flag and the loop in RunApplication polls it between frames.
volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int) { g_stopSignal = 1; }

// Ctrl-C or a kill ends a run cleanly at the next frame (a window gets SDL_QUIT too).
class StopSignals {
public:
    // The flag is cleared first, so a signal from an earlier run does not end this one. The
    // previous handlers are kept for the destructor to put back.
    StopSignals() {
        g_stopSignal = 0;
        oldInt_ = std::signal(SIGINT, OnStopSignal);
        oldTerm_ = std::signal(SIGTERM, OnStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, oldInt_);
        std::signal(SIGTERM, oldTerm_);
    }
    bool Raised() const { return g_stopSignal != 0; }

private:
    void (*oldInt_)(int);
    void (*oldTerm_)(int);
};

double WallSeconds() {
    using namespace std::chrono;
    // The steady clock cannot jump when the system time is set. Its zero point is arbitrary, so
    // only differences between two calls mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// SDL numbers buttons 1 left, 2 middle, 3 right, 4 and 5 the side ones.
int HostButton(int sdlButton) {
    // Middle and right change places: SDL's 2 becomes 2 and its 3 becomes 1. The side buttons just
    // shift down, so 4 becomes 3.
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return sdlButton - 1;
    }
}

std::string AbsolutePath(const std::string& file) {
    if (!file.empty() && file[0] == '/') return file;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return file;
    return std::string(cwd) + "/" + file;
}

// Relative capture names go to the writable folder.
std::string CapturePath(const std::string& name) {
    // An empty name stays empty, which TakeCaptures treats as a failed capture; with the folder
    // put in front it would look like a real path.
    if (name.empty() || name[0] == '/') return name;
    return WritablePath() + name;
}

}  // namespace

Director* Director::Get() { return g_director; }

void SetFrameObserver(FrameObserver* observer) { g_observer = observer; }

// The router keeps working with dispatcher_, which is declared before router_ and so is built
// before it and destroyed after it.
Director::Director(const RunSettings& settings) : settings_(settings), router_(&dispatcher_) {
    g_director = this;
}

Director::~Director() {
    Shutdown();
    DestroyView();
    dispatcher_.RemoveAllListeners();
    scheduler_.UnscheduleEverything();
    if (g_director == this) g_director = nullptr;
}

// Setting the same view again must do nothing, or the view being kept would be deleted. Null
// deletes the current one.
void Director::SetView(View* view) {
    if (view == view_) return;
    delete view_;
    view_ = view;
}

void Director::SetAnimationInterval(double seconds) {
    if (seconds > 0.0) interval_ = seconds;
}

void Director::StartAnimation() {
    if (animating_) return;
    animating_ = true;
    // A negative time makes NextDeltaTime hand out one plain interval for the next frame instead
    // of the whole length of the pause.
    lastTime_ = -1.0;
}

void Director::StopAnimation() { animating_ = false; }

void Director::RunWithScene(Scene* scene) {
    if (!scene || scene_) return;
    scene->Retain();
    scene_ = scene;
}

// Takes no reference of its own: the caller's one is given up later. An object passed twice is
// released twice, so it needs two references to give.
RefObject* Director::AutoRelease(RefObject* object) {
    if (object) autoRelease_.push_back(object);
    return object;
}

// The outer loop repeats until objects queued by destructors during the pass are released as well.
void Director::DrainAutoRelease() {
    // Swap out: a destructor may hand over more objects.
    while (!autoRelease_.empty()) {
        releasing_.swap(autoRelease_);
        for (RefObject* o : releasing_) o->Release();
        releasing_.clear();
    }
}

// Ids start at 1, so 0 can mean that an empty function was refused. The function sits on the heap
// because a drain may add another while it runs: the vector can then move its entries, but not the
// function being executed.
int Director::AddFrameDrain(std::function<void()> drain) {
    if (!drain) return 0;
    drains_.push_back(Drain{nextDrainId_, std::unique_ptr<std::function<void()>>(
                                              new std::function<void()>(std::move(drain))),
                            false});
    return nextDrainId_++;
}

void Director::RemoveFrameDrain(int id) {
    for (Drain& d : drains_)
        if (d.id == id) d.removed = true;  // dropped after the current drain pass
    // Erasing during a pass would shift the entries RunDrains is indexing, so there the mark is
    // enough and RunDrains purges when it finishes.
    if (!draining_) PurgeDrains();
}

void Director::PurgeDrains() {
    for (size_t i = 0; i < drains_.size();) {
        if (drains_[i].removed)
            drains_.erase(drains_.begin() + long(i));
        else
            ++i;
    }
}

void Director::CaptureScreen(const std::string& fileName, CaptureCallback done) {
    captures_.push_back(Capture{CapturePath(fileName), std::move(done)});
}

void Director::AddScreenshot(int frame, const std::string& file) {
    ScreenshotRequest r;
    r.frame = frame;
    r.file = AbsolutePath(file);
    screenshots_.push_back(r);
}

bool Director::RecreateContext() {
    if (!view_) return false;
    if (!view_->RecreateContext()) {
        Log("host", "the GL context could not be rebuilt; ending");
        End();
        return false;
    }
    // Raised only once the new context exists, because the old context's GL names are gone and
    // listeners may need to make new ones.
    dispatcher_.DispatchCustomEvent(kEventRendererRecreated);
    return true;
}

void Director::EnterBackground() {
    // The flag changes before the application is told, so a repeated report, even one made from
    // inside that call, stops here.
    if (background_) return;
    background_ = true;
    if (Application* app = Application::GetInstance()) app->EnteredBackground();
}

void Director::EnterForeground() {
    if (!background_) return;
    background_ = false;
    if (Application* app = Application::GetInstance()) app->EnteringForeground();
}

void Director::RunDrains() {
    draining_ = true;
    size_t count = drains_.size();  // drains added now run next frame
    for (size_t i = 0; i < count; ++i) {
        // A drain removed by an earlier one in the same pass is still in the list, but must not
        // run any more.
        if (drains_[i].removed) continue;
        std::function<void()>* fn = drains_[i].fn.get();  // stable while the list grows
        (*fn)();
    }
    draining_ = false;
    PurgeDrains();
}

void Director::PollPlatformEvents() {
    if (!view_ || view_->IsHeadless()) return;
    Size frame = view_->GetFrameSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: End(); break;
        // The "will" and "did" events both land here; whichever comes second is dropped by the
        // check of background_.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: EnterBackground(); break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: EnterForeground(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) EnterBackground();
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) EnterForeground();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            router_.Key(e.type == SDL_KEYDOWN, KeyCodeFromSdl(e.key.keysym.sym), e.key.repeat != 0);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            router_.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, HostButton(e.button.button), float(e.button.x),
                                float(e.button.y));
            break;
        case SDL_MOUSEMOTION: router_.MouseMove(float(e.motion.x), float(e.motion.y)); break;
        case SDL_MOUSEWHEEL: {
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            router_.MouseScroll(flip * float(e.wheel.x), flip * float(e.wheel.y));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchInput t;
            t.source = e.tfinger.fingerId & 0x7FFFFFFFFFFFFFFFLL;  // negative sources are ours
            // SDL gives finger positions as fractions of the window, so they are scaled to the
            // frame: 0.25 across a frame 800 wide becomes 200.
            t.x = e.tfinger.x * frame.width;
            t.y = e.tfinger.y * frame.height;
            t.force = e.tfinger.pressure;
            TouchEvent::Phase phase = e.type == SDL_FINGERDOWN   ? TouchEvent::BEGAN
                                      : e.type == SDL_FINGERUP ? TouchEvent::ENDED
                                                               : TouchEvent::MOVED;
            router_.Touches(phase, &t, 1);
            break;
        }
        default: break;
        }
    }
}

// Replayed events take the same router calls as live ones, so listeners get them the same way.
// Replayed keys are never marked as repeats.
void Director::Apply(const ReplayEvent& e) {
    switch (e.kind) {
    case ReplayEvent::TOUCHES: router_.Touches(e.phase, e.touches.data(), int(e.touches.size())); break;
    case ReplayEvent::MOUSE_DOWN: router_.MouseButton(true, e.button, e.x, e.y); break;
    case ReplayEvent::MOUSE_UP: router_.MouseButton(false, e.button, e.x, e.y); break;
    case ReplayEvent::MOUSE_MOVE: router_.MouseMove(e.x, e.y); break;
    case ReplayEvent::SCROLL: router_.MouseScroll(e.x, e.y); break;
    case ReplayEvent::KEY_DOWN: router_.Key(true, e.key, false); break;
    case ReplayEvent::KEY_UP: router_.Key(false, e.key, false); break;
    case ReplayEvent::BACKGROUND: EnterBackground(); break;
    case ReplayEvent::FOREGROUND: EnterForeground(); break;
    case ReplayEvent::RECREATE: RecreateContext(); break;
    case ReplayEvent::QUIT: End(); break;
    }
}

void Director::ReplayFrame() {
    const ReplayEvent* e = nullptr;
    while (!ended_ && replay_.Next(frame_, e)) Apply(*e);
}

// Without a fixed step, dt runs from frame start to frame start: starts at 10.000 and 10.025 give
// 0.025. The first frame, having no predecessor, gets the interval.
float Director::NextDeltaTime() {
    double now = frameStart_;
    float dt = float(interval_);
    if (!settings_.fixedStep) dt = lastTime_ < 0.0 ? float(interval_) : float(now - lastTime_);
    lastTime_ = now;
    return dt;
}

void Director::RunFrame() {
    ++frame_;
    if (g_observer) g_observer->FrameBegin(frame_);
    frameStart_ = WallSeconds();
    RunDrains();
    PollPlatformEvents();
    ReplayFrame();
    // Due screenshots join the ordinary captures before the draw. If this frame draws nothing,
    // they wait for the next drawn frame, or fail at shutdown.
    for (const ScreenshotRequest& r : screenshots_)
        if (r.frame == frame_) captures_.push_back(Capture{r.file, nullptr});
    if (!ended_ && animating_) {
        dt_ = NextDeltaTime();
        scheduler_.Update(dt_);
        // Checked again because a scheduled function may have called End or StopAnimation, and
        // then this frame is not drawn.
        if (!ended_ && animating_) Draw();
    }
    // Runs after the draw, so an object autoreleased during the frame stays alive until its
    // picture is done. It also runs when nothing was drawn.
    DrainAutoRelease();
    if (g_observer) g_observer->FrameEnd(frame_);
    Pace();
}

void Director::Draw() {
    if (!view_) return;
    view_->BeginFrame();
    ResetDrawStats();  // the statistics cover one drawn frame
    if (FrameRenderer* r = view_->GetFrameRenderer()) r->Render(scene_);
    // Captures read the screen before Present, since a back buffer need not keep its picture after
    // a swap.
    TakeCaptures();
    if (g_observer) g_observer->FrameDrawn(frame_);
    view_->Present();
}

void Director::TakeCaptures() {
    if (captures_.empty()) return;
    // Swap out first: a completion may ask for the next frame.
    taking_.swap(captures_);
    Size f = view_->GetFrameSize();
    // Four bytes per pixel, so 640 x 480 takes 1,228,800 bytes. The buffer is a member and is
    // reused; one read serves all captures of the frame.
    pixels_.resize(size_t(f.width) * size_t(f.height) * 4);
    bool read = view_->ReadScreen(pixels_.data());
    // A screen shows no alpha: whatever blending left there is not part of the picture.
    for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
    for (Capture& c : taking_) {
        bool ok = read && !c.path.empty() && WritePng(c.path.c_str(), pixels_.data(), int(f.width), int(f.height));
        if (!ok) Log("host", "could not write the screen to '%s'", c.path.c_str());
        // The completion runs after a failure too, with false, so a caller waiting for it is not
        // left hanging.
        if (c.done) c.done(ok, c.path);
    }
    taking_.clear();
}

void Director::FailCaptures() {
    taking_.swap(captures_);
    for (Capture& c : taking_)
        if (c.done) c.done(false, c.path);
    taking_.clear();
}

void Director::Pace() {
    // Counted runs (tests, tools) go flat out; a window or an endless run keeps time.
    if (!view_ || (view_->IsHeadless() && settings_.frames > 0)) return;
    // The time already spent on the frame counts towards the interval: with 0.020 and 0.012 used,
    // it sleeps 0.008. A late frame does not sleep, and the next one counts from its own start.
    double wait = frameStart_ + interval_ - WallSeconds();
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

// Pending captures complete and autoreleased objects go while the scene still exists. scene_ is
// cleared before the release, so code run by the scene's destructor finds no running scene. The
// destructor calls this again, which then finds scene_ already null.
void Director::Shutdown() {
    ended_ = true;
    FailCaptures();
    DrainAutoRelease();
    Scene* s = scene_;
    scene_ = nullptr;
    SafeRelease(s);
}

// view_ is cleared first, so GetView gives null while the view is being destroyed.
void Director::DestroyView() {
    View* v = view_;
    view_ = nullptr;
    delete v;
}

int RunApplication(const Options& options, AppInitHook init, AppShutdownHook shutdown) {
    RunSettings settings = ResolveSettings(options, DisplayAvailable());
    ReplayScript script;
    // The replay file is read before the director exists, so a bad one returns 2 with neither init
    // nor shutdown called.
    if (!options.inputFile.empty()) {
        std::string error;
        if (!script.Load(options.inputFile, error)) {
            Log("brickfall", "%s", error.c_str());
            return 2;
        }
    }
    if (!settings.headless) SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are touches already
    Director director(settings);
    director.SetReplay(script);
    for (const ScreenshotRequest& r : options.screenshots) director.AddScreenshot(r.frame, r.file);

    // The director already exists here, so init and Launched can reach it through Get. Launched
    // must leave a view set, or the run ends with status 1.
    if (init) init();
    Application* app = Application::GetInstance();
    int status = 0;
    if (!app) {
        Log("brickfall", "no application was created");
        status = 1;
    } else if (!app->Launched()) {
        Log("brickfall", "the application did not start");
        status = 1;
    } else if (!director.GetView()) {
        Log("brickfall", "no view: a window or a headless GL context could not be made");
        status = 1;
    } else {
        StopSignals signals;
        // A negative count never stops the loop and 0 runs no frame. With 3, the loop is entered
        // at frame numbers 0, 1 and 2, which runs frames 1 to 3.
        while (!director.IsEnded() && !signals.Raised() &&
               (settings.frames < 0 || director.GetFrameNumber() < settings.frames))
            director.RunFrame();
        status = director.GetExitStatus();
    }
    // Failed starts come through here too, so the shutdown hook runs even with status 1. The view
    // must outlast both the scene and the hook, because they may still free GL objects.
    director.Shutdown();
    if (shutdown) shutdown();
    director.DestroyView();
    return status;
}

}  // namespace host
