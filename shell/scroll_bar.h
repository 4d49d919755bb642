// ScrollBar: a track and a thumb, each drawn as a top cap, a stretched
// middle and a bottom cap, cut from the sheet "scroll_bar" (track the left
// half, thumb the right half, three frames from top to bottom). The thumb
// shrinks while the content is pulled past an end.
#pragma once

#include "foundation/rect.h"
#include "foundation/vector.h"
#include "graphics/render_node.h"
#include "graphics/sprite.h"

class VertexBuffer;

class ScrollBar : public RenderNode {
public:
    struct Bar {
        Sprite parts[3];  // top cap, middle, bottom cap

        void Initialize(VertexBuffer* vb, const AnimationData& column);
        // Top cap at y with its own height, the middle stretched, the bottom cap last.
        void Place(float x, float y, float width, float height, float opacity);
        void Render(Renderer& r);
    };

    ScrollBar();
    ~ScrollBar() override {}

    void Initialize(VertexBuffer* vb);
    void SetBounds(float x, float y, float width, float height);
    void SetRange(float min, float max) { range = Vector2(min, max); }
    void SetOpacity(float o) { opacity = o; }
    void SetScrollPos(float p) { scrollPos = p; }
    void Simulate(float dt) { fade += (1.0f - fade) * 6.0f * dt; }
    void Render(Renderer& r) override;

    // The thumb for the current state; false when nothing is drawn.
    bool GetThumb(float& top, float& length) const;
    float GetFade() const { return fade; }

private:
    Bar track;
    Bar thumb;
    Nox::TRect<float> bounds;
    Vector2 range;  // min, max
    float scrollPos;
    float opacity;
    float fade;
};
