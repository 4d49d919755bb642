#include "menus/load_ui.h"

#include <cstdint>

#include "graphics/animation_data.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "graphics/vertex_buffer.h"
#include "shell/shared_buffers.h"

int LoadUI::extraStage = 0;

namespace {

struct QuadVertex {
    float x, y, z;
    uint32_t color;  // bytes R, G, B, A
    float u, v;
};

// SEAM(sprites): the sheet "bg_loading" centred at the origin as one quad of
// its pixel size; the background Sprite takes this over once sprites land.
void DrawLoadingBackground(Renderer& r, float opacity, VertexBufferMap& map) {
    AnimationData sheet;
    GetAnimResource("bg_loading", sheet);
    if (!sheet.texture || !VB::pUIVB) return;
    // The range stays held until the next frame's reset makes it stale.
    if (!map.IsValid()) map = VB::pUIVB->CreateMap(4);
    if (!map.IsValid()) return;
    float hw = 0.5f * static_cast<float>(sheet.width);
    float hh = 0.5f * static_cast<float>(sheet.height);
    float a = opacity < 0.0f ? 0.0f : (opacity > 1.0f ? 1.0f : opacity);
    uint32_t color = 0x00FFFFFFu | (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24);
    const float xs[4] = {-hw, hw, -hw, hw};
    const float ys[4] = {-hh, -hh, hh, hh};
    const float us[4] = {sheet.u, sheet.u + sheet.du, sheet.u, sheet.u + sheet.du};
    const float vs[4] = {sheet.v, sheet.v, sheet.v + sheet.dv, sheet.v + sheet.dv};
    VertexIterator<QuadVertex> it = map.Iterate<QuadVertex>();
    for (int i = 0; i < 4 && it.IsValid(); ++i, ++it) *it = QuadVertex{xs[i], ys[i], 0.0f, color, us[i], vs[i]};
    r.SetVertexBuffer(VB::pUIVB);
    r.SetTexture(0, sheet.texture);
    r.SetShader(1);
    r.SetTransform(TT_WORLD, Nox::Transform());
    r.AddStrip(map.start, 2);
}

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
    if (drawBackground) DrawLoadingBackground(r, 1.0f - fade, backgroundMap);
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
