#include "menus/load_ui.h"

int LoadUI::extraStage = 0;

namespace {

// SEAM(sprites): draws the sheet "bg_loading" centred at opacity with a
// Sprite on VB::pUIVB once sprites and sheets have landed.
void DrawLoadingBackground(Renderer&, float) {}

}  // namespace

LoadUI::LoadUI() : state(4), clock(0.0f), target(1.0f), shown(1.0f), fade(1.0f), drawBackground(false) {}

void LoadUI::Initialize(const ResourceScript& s) {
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
    if (drawBackground) DrawLoadingBackground(r, 1.0f - fade);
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
