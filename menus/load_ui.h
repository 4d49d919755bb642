// LoadUI: the first screen. Until the loading itself comes, it shows the
// loading background "bg_loading" and nothing else.
#pragma once

#include "graphics/load_callback.h"
#include "graphics/resource_script.h"
#include "graphics/sprite.h"
#include "shell/ui_element.h"

class LoadUI : public UIElement, public ILoadCallback {
public:
    LoadUI();

    // The first call of a run shows the background.
    void Initialize(const ResourceScript& script);
    void Open(UIElement* parent) override;
    void Render(Renderer& r) override;
    bool ProcessMessage(const InputMessage&) override { return false; }

    // Load progress: percent 0..100.
    void SetLoadProgress(int percent, const char* text) override;
    void LoadError(const char*) override {}
    void LoadWarning(const char*) override {}

    bool IsBackgroundShown() const { return drawBackground; }
    int GetState() const { return state; }

    static int extraStage;

private:
    ResourceScript script;
    int state;
    float clock;
    float target;
    float shown;
    float fade;
    bool drawBackground;
    Sprite background;
};
