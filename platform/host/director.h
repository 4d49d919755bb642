// The frame loop and the host's current view, scene, scheduler and events.
// Everything here runs on the frame thread, which keeps the GL context current.
//
// One frame: the registered drain functions (queued platform callbacks), then
// platform and replayed input, delivered to listeners as it comes; then, unless
// stopped, the scheduled functions with the frame's dt; then the draw: the view
// clears, the frame-renderer hook renders, pending screen captures are taken,
// and the view presents.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/application.h"
#include "platform/host/event_dispatcher.h"
#include "platform/host/input_router.h"
#include "platform/host/options.h"
#include "platform/host/ref_object.h"
#include "platform/host/replay.h"
#include "platform/host/scheduler.h"

namespace host {

class Scene;
class View;

typedef void (*AppShutdownHook)();

// Watches the frame loop from outside the game (benchmarks, tests that
// measure whole runs). Every frame: FrameBegin before anything of the frame
// runs; FrameDrawn after its draw calls, before the view presents (a
// presented frame waits for the driver); FrameEnd last. A frame that draws
// nothing (stopped, in the background) reports no FrameDrawn.
class FrameObserver {
public:
    virtual ~FrameObserver() {}
    virtual void FrameBegin(int frame) { (void)frame; }
    virtual void FrameDrawn(int frame) { (void)frame; }
    virtual void FrameEnd(int frame) { (void)frame; }
};
// Not owned; null removes it. Serves every director made after or before.
void SetFrameObserver(FrameObserver* observer);

class Director {
public:
    // The director of the current run; null outside RunApplication (or a test's own director).
    static Director* Get();

    explicit Director(const RunSettings& settings);
    ~Director();

    const RunSettings& GetSettings() const { return settings_; }

    View* GetView() const { return view_; }
    // Takes ownership of the view.
    void SetView(View* view);

    // Seconds between frames. A window or an endless headless run keeps this pace;
    // a headless run with a frame count runs flat out.
    void SetAnimationInterval(double seconds);
    double GetAnimationInterval() const { return interval_; }
    // Statistics display: accepted and ignored.
    void SetDisplayStats(bool on) { (void)on; }

    // While stopped no scheduled function runs and nothing is drawn; input and
    // lifecycle events still arrive. Starting again does not count the stopped time.
    void StartAnimation();
    void StopAnimation();
    bool IsAnimating() const { return animating_; }

    // Retains the scene; the first scene of the run (later calls are ignored).
    void RunWithScene(Scene* scene);
    Scene* GetRunningScene() const { return scene_; }
    // Drops the caller's reference at the end of the current frame (or at shutdown).
    RefObject* AutoRelease(RefObject* object);
    // After the current frame: releases the running scene and the loop stops.
    void End() { ended_ = true; }
    bool IsEnded() const { return ended_; }
    // What RunApplication returns when the run ends normally (default 0); e.g. a
    // headless run that found its content missing sets 1 and ends.
    void SetExitStatus(int status) { exitStatus_ = status; }
    int GetExitStatus() const { return exitStatus_; }

    EventDispatcher* GetEventDispatcher() { return &dispatcher_; }
    Scheduler* GetScheduler() { return &scheduler_; }
    InputRouter* GetInputRouter() { return &router_; }

    // The number of the frame running (or last run), from 1; 0 before the first.
    int GetFrameNumber() const { return frame_; }
    // dt of the last frame that ran the scheduler, seconds.
    float GetDeltaTime() const { return dt_; }

    // Functions run at the start of every frame, in registration order; returns an
    // id for removal. Another thread's callbacks are queued and drained from here.
    int AddFrameDrain(std::function<void()> drain);
    void RemoveFrameDrain(int id);

    // The next drawn frame goes to fileName (relative names: in the writable
    // folder) as PNG; then done(success, full path) runs on the frame thread.
    // Captures still pending when the run ends complete with false.
    typedef std::function<void(bool ok, const std::string& path)> CaptureCallback;
    void CaptureScreen(const std::string& fileName, CaptureCallback done);

    // Destroys and rebuilds the GL context, then raises "event_renderer_recreated".
    // A context that cannot be rebuilt ends the run.
    bool RecreateContext();
    // Lifecycle, as the platform reports it; repeated reports are dropped.
    void EnterBackground();
    void EnterForeground();
    bool IsInBackground() const { return background_; }

    // Test and tool hooks.
    void SetReplay(const ReplayScript& script) { replay_ = script; }
    // One more replayed event, for this frame (before its input is delivered) or a later one.
    void AddReplayEvent(const ReplayEvent& event) { replay_.Add(event); }
    // Frame n's picture goes to file (a path used as given).
    void AddScreenshot(int frame, const std::string& file);

    void RunFrame();
    // Ends the run: destroys the running scene; pending captures fail.
    void Shutdown();
    void DestroyView();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    struct Drain {
        int id;
        std::unique_ptr<std::function<void()>> fn;
        bool removed;
    };
    struct Capture {
        std::string path;
        CaptureCallback done;
    };

    void RunDrains();
    void PurgeDrains();
    void PollPlatformEvents();
    void ReplayFrame();
    void Apply(const ReplayEvent& e);
    float NextDeltaTime();
    void Draw();
    void TakeCaptures();
    void FailCaptures();
    void Pace();
    void DrainAutoRelease();

    RunSettings settings_;
    View* view_ = nullptr;
    Scene* scene_ = nullptr;
    EventDispatcher dispatcher_;
    Scheduler scheduler_;
    InputRouter router_;
    ReplayScript replay_;
    std::vector<ScreenshotRequest> screenshots_;
    std::vector<Drain> drains_;
    int nextDrainId_ = 1;
    bool draining_ = false;
    std::vector<RefObject*> autoRelease_;
    std::vector<RefObject*> releasing_;
    std::vector<Capture> captures_;
    std::vector<Capture> taking_;
    std::vector<unsigned char> pixels_;
    double interval_ = 1.0 / 60.0;
    double lastTime_ = -1.0;   // wall time of the last scheduled frame; <0: none yet
    double frameStart_ = 0.0;  // wall time the current frame started
    float dt_ = 0.0f;
    int frame_ = 0;
    int exitStatus_ = 0;
    bool animating_ = true;
    bool ended_ = false;
    bool background_ = false;
};

// Runs a whole program: settings from options, the replay file and screenshots,
// init() to create the Application, its Launched(), then frames until End() or
// --frames N; then the running scene is destroyed, shutdown() runs (with the
// GL context still current) and the view closes. Returns the exit status
// (Director::SetExitStatus, else 0; 1 when start-up failed, 2 for a bad input file).
int RunApplication(const Options& options, AppInitHook init, AppShutdownHook shutdown);

}  // namespace host
