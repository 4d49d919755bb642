// A scene holds layers; a layer runs an every-frame update and named
// every-frame functions through the director's scheduler.
#pragma once

#include <vector>

#include "platform/host/scheduler.h"

namespace host {

class Scene;

class Layer {
public:
    Layer() {}
    // Unschedules everything the layer scheduled.
    virtual ~Layer();

    // The host layer's own initialisation; subclasses call it first.
    virtual bool Init() { return true; }
    // The layer's every-frame update, after ScheduleUpdate().
    virtual void Update(float dt) { (void)dt; }

    void ScheduleUpdate();
    void UnscheduleUpdate();
    // A named function run every frame (interval 0) or every interval seconds.
    void Schedule(const char* key, Scheduler::Callback callback, float interval = 0.0f);
    void Unschedule(const char* key);
    bool IsScheduled(const char* key) const;

    Scene* GetScene() const { return scene_; }

    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

private:
    friend class Scene;
    Scene* scene_ = nullptr;
};

class Scene {
public:
    Scene() {}
    // Destroys the layers, the last added first.
    virtual ~Scene();

    // Takes ownership; a layer belongs to one scene.
    void AddChild(Layer* layer);
    int GetChildCount() const { return int(children_.size()); }
    Layer* GetChild(int i) const { return children_[size_t(i)]; }

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

private:
    std::vector<Layer*> children_;
};

}  // namespace host
