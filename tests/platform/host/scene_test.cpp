#include "platform/host/scene.h"

#include <gtest/gtest.h>

#include "platform/host/director.h"

namespace {

struct CountingLayer : host::Layer {
    static int alive;
    int* updates;
    explicit CountingLayer(int* u) : updates(u) { ++alive; }
    void Update(float) override { ++*updates; }

protected:
    ~CountingLayer() override { --alive; }
};
int CountingLayer::alive = 0;

TEST(Scene, LayersLiveWhileReferencedAndStopRunningWhenGone) {
    host::Director d{host::RunSettings()};
    int updates = 0, named = 0;
    CountingLayer* loose = new CountingLayer(&updates);
    loose->ScheduleUpdate();
    loose->Schedule("tick", [&](float) { ++named; });
    EXPECT_TRUE(loose->IsScheduled("tick"));
    d.RunFrame();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(named, 1);
    loose->Release();  // its functions go with it
    EXPECT_EQ(CountingLayer::alive, 0);
    d.RunFrame();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(d.GetScheduler()->GetCount(), 0);

    // A scene holds its layers; the director holds the running scene.
    host::Scene* scene = new host::Scene();
    CountingLayer* a = new CountingLayer(&updates);
    scene->AddChild(a);
    scene->AddChild(a);  // already in a scene: ignored
    d.AutoRelease(a);
    d.RunWithScene(scene);
    scene->Release();
    EXPECT_EQ(scene->GetChildCount(), 1);
    EXPECT_EQ(a->GetScene(), scene);
    d.RunFrame();  // the autorelease happens here; the scene still holds a
    EXPECT_EQ(CountingLayer::alive, 1);
    d.Shutdown();
    EXPECT_EQ(CountingLayer::alive, 0);
    EXPECT_EQ(d.GetRunningScene(), nullptr);
}

}  // namespace
