#include "menus/load_ui.h"

#include "graphics/animation_data.h"
#include "graphics/resource_lookup.h"
#include "shell/shared_buffers.h"

int LoadUI::extraStage = 0;

LoadUI::LoadUI() : state(4), clock(0.0f), target(1.0f), shown(1.0f), fade(1.0f), drawBackground(false) {}

void LoadUI::Initialize(const ResourceScript& s) {
    AnimationData sheet;
    GetAnimResource("bg_loading", sheet);
    background.SetVertexBuffer(VB::pUIVB);
    background.SetAnimation(sheet);
    background.SetShader(1);
    background.SetOrigin(Vector2(0.5f, 0.5f));
    background.SetPos(Vector3(0.0f, 0.0f, 0.0f));
    drawBackground = false;
    script = s;
    if (extraStage == 0) {
        extraStage = 1;
        drawBackground = true;
    }
    bool empty = script.GetResourceCount() == 0;
    target = shown = fade = empty ? 1.0f : 0.0f;
    state = empty ? 4 : 0;
    clock = 0.0f;
    // Until the loader comes the background stays up.
    if (drawBackground) fade = 0.0f;
}

void LoadUI::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
}

void LoadUI::Render(Renderer& r) {
    if (drawBackground) {
        background.SetOpacity(1.0f - fade);
        background.Render(r);
    }
    if (state == 0) state = 1;
}

void LoadUI::SetLoadProgress(int percent, const char*) {
    float t = static_cast<float>(percent) / 100.0f;
    target = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    if (percent == 100 && state == 1) {
        state = 2;
        if (extraStage == 1) extraStage = 2;
    }
}
