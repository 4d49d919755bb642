// A scene holds layers; a layer runs an every-frame update and named
// every-frame functions through the director's scheduler. Both are counted
// references (ref_object.h): a scene retains its layers and the director its
// running scene; whoever made one releases it (or hands it to
// Director::AutoRelease) when done with it.
#pragma once

#include <vector>

#include "platform/host/ref_object.h"
#include "platform/host/scheduler.h"

namespace host {

class Scene;

class Layer : public RefObject {
public:
    Layer() {}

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

protected:
    // Unschedules everything the layer scheduled.
    ~Layer() override;

private:
    friend class Scene;
    Scene* scene_ = nullptr;
};

class Scene : public RefObject {
public:
    Scene() {}

    // Retains the layer; a layer belongs to one scene.
    void AddChild(Layer* layer);
    int GetChildCount() const { return int(children_.size()); }
    Layer* GetChild(int i) const { return children_[size_t(i)]; }

protected:
    // Releases the layers, the last added first.
    ~Scene() override;

private:
    std::vector<Layer*> children_;
};

}  // namespace host
