/*
 * Connects layers to the director's scheduler, using the layer's address as owner, and lets a
 * scene hold references to its layers. The scheduler is looked up on each call; without a
 * director, scheduling does nothing and IsScheduled is false.
 */
#include "platform/host/scene.h"

#include "platform/host/director.h"

namespace host {

namespace {

const char* const kUpdateKey = "Layer::Update";

Scheduler* CurrentScheduler() {
    Director* d = Director::Get();
    return d ? d->GetScheduler() : nullptr;
}

}  // namespace

// Scheduled functions such as the one in ScheduleUpdate hold a bare this, so they must go before
// the layer does.
Layer::~Layer() {
    if (Scheduler* s = CurrentScheduler()) s->UnscheduleAll(this);
}

void Layer::ScheduleUpdate() {
    Schedule(kUpdateKey, [this](float dt) { Update(dt); });
}

void Layer::UnscheduleUpdate() { Unschedule(kUpdateKey); }

void Layer::Schedule(const char* key, Scheduler::Callback callback, float interval) {
    if (Scheduler* s = CurrentScheduler()) s->Schedule(this, key, std::move(callback), interval);
}

void Layer::Unschedule(const char* key) {
    if (Scheduler* s = CurrentScheduler()) s->Unschedule(this, key);
}

bool Layer::IsScheduled(const char* key) const {
    Scheduler* s = CurrentScheduler();
    return s && s->IsScheduled(this, key);
}

Scene::~Scene() {
    while (!children_.empty()) {
        Layer* l = children_.back();
        children_.pop_back();
        // Cleared before Release, because another holder may keep the layer alive after this
        // scene.
        l->scene_ = nullptr;
        l->Release();
    }
}

void Scene::AddChild(Layer* layer) {
    if (!layer || layer->scene_) return;
    layer->Retain();
    layer->scene_ = this;
    children_.push_back(layer);
}

}  // namespace host
