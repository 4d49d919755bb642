// LoadUI: the first screen. It shows the loading background, loads every
// remaining resource in one synchronous call once that background has been
// drawn, runs the one-time set-up of models and skins, waits for the eased
// progress to reach 0.95, opens the menu backdrop with its intro and then
// fades its background out and leaves the tree.
#pragma once

#include "graphics/load_callback.h"
#include "graphics/resource_script.h"
#include "graphics/sprite.h"
#include "shell/ui_element.h"

class VertexBuffer;

class LoadUI : public UIElement, public ILoadCallback {
public:
    enum {
        LOAD_START = 0,    // background not yet drawn
        LOAD_PENDING = 1,  // background drawn; load in the next step
        LOAD_LOADED = 2,   // waiting for the set-up and the progress
        LOAD_FADING = 3,   // backdrop open; background held, then fading
        LOAD_DONE = 4,     // left the tree
    };
    // The shown progress the backdrop waits for.
    static constexpr float kOpenAt = 0.95f;
    static constexpr float kHoldTime = 1.5f;

    LoadUI();

    // The first call of a run adds the atlas packs and the resource groups.
    void Initialize(const ResourceScript& script);
    void Open(UIElement* parent) override;
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;
    bool ProcessMessage(const InputMessage&) override { return false; }

    // Load progress: percent 0..100.
    void SetLoadProgress(int percent, const char* text) override;
    void LoadError(const char*) override {}
    void LoadWarning(const char*) override {}

    bool IsBackgroundShown() const { return drawBackground; }
    int GetState() const { return state; }
    float GetTarget() const { return target; }
    float GetShown() const { return shown; }
    float GetFade() const { return fade; }
    const ResourceScript& GetScript() const { return script; }
    const Sprite& GetBackground() const { return background; }

    // 1 packs parsed, 2 script loaded, 3 set-up done: once per program run.
    static int extraStage;

    // The once-per-run preparation of models and skins after the load.
    static void RunSetupStage();

private:
    void ExtendScript();

    ResourceScript script;
    VertexBuffer* vertexBuffer;
    Sprite background;
    Sprite unused[3];  // never drawn
    int state;
    float clock;
    float target;
    float shown;
    float fade;
    bool drawBackground;
};
