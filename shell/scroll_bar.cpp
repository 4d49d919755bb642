/*
 * Draws a vertical scroll bar and works out where its thumb goes. GetThumb derives the thumb from
 * the bounds, range and scroll position, and Render draws nothing, not even the track, when it
 * returns false. Initialize must come first, since placing a bar takes the cap height from its
 * animation.
 */
#include "shell/scroll_bar.h"

#include <cmath>

#include "graphics/graphics.h"
#include "graphics/resource_lookup.h"

void ScrollBar::Bar::Initialize(VertexBuffer* vb, const AnimationData& column) {
    for (int i = 0; i < 3; ++i) {
        parts[i].SetVertexBuffer(vb);
        parts[i].SetAnimation(column);
        parts[i].SetShader(SHADER_TEXTURE);
        parts[i].SetFrame(i);
        parts[i].SetOrigin(Vector2(0.0f, 0.0f));
    }
}

void ScrollBar::Bar::Place(float x, float y, float width, float height, float opacity) {
    float cap = float(parts[0].GetAnimation().height);
    parts[0].SetPos(Vector3(x, y, 0.0f));
    parts[0].SetSize(Vector2(width, cap));
    parts[1].SetPos(Vector3(x, y + cap, 0.0f));
    // The middle takes what the caps leave: a height of 200 with caps of 16 gives 168.
    parts[1].SetSize(Vector2(width, height - 2.0f * cap));
    parts[2].SetPos(Vector3(x, y + height - cap, 0.0f));
    parts[2].SetSize(Vector2(width, cap));
    for (Sprite& s : parts) s.SetOpacity(opacity);
}

void ScrollBar::Bar::Render(Renderer& r) {
    for (Sprite& s : parts) s.Render(r);
}

ScrollBar::ScrollBar() : scrollPos(0.0f), opacity(1.0f), fade(0.0f) {}

void ScrollBar::Initialize(VertexBuffer* vb) {
    AnimationData sheet;
    GetAnimResource("scroll_bar", sheet);
    // Left half the track, right half the thumb; three frames down each.
    AnimationData column = sheet;
    column.du = sheet.du * 0.5f;
    column.dv = sheet.dv / 3.0f;
    column.width = sheet.width / 2;
    column.height = sheet.height / 3;
    column.frames = 3;
    column.framesX = 1;
    column.framesY = 3;
    track.Initialize(vb, column);
    column.u = sheet.u + column.du;
    thumb.Initialize(vb, column);
    range = Vector2(0.0f, 0.0f);
    scrollPos = 0.0f;
    opacity = 1.0f;
    fade = 0.0f;
}

void ScrollBar::SetBounds(float x, float y, float width, float height) {
    bounds = Nox::TRect<float>(x, y, width, height);
}

// With bounds at y 0, height 400 and a range of 0 to 1000, end is 600. At position 300 the length
// is 400 * 400 / 1000 = 160 and top is 0.5 * 240 = 120. Pulled to 800, the length drops to 160000
// / 1200, about 133, and the thumb stays against the bottom. Use the outputs only when the result
// is true.
bool ScrollBar::GetThumb(float& top, float& length) const {
    float h = bounds.height;
    float lo = range.x;
    float end = range.y - h;
    if (lo >= end) return false;  // the content fits
    float over = scrollPos < lo ? lo - scrollPos : scrollPos - end;
    length = h * h / std::fabs(range.y - lo + (over > 0.0f ? over : 0.0f));
    if (length < 128.0f) length = 128.0f;
    // The minimum of 128 can fill a short track, which leaves the thumb no room to move.
    if (length >= h) return false;
    float p = scrollPos < lo ? lo : (scrollPos > end ? end : scrollPos);
    top = bounds.y + (p - lo) / (end - lo) * (h - length);
    return true;
}

void ScrollBar::Render(Renderer& r) {
    float top, length;
    if (!GetThumb(top, length)) return;
    track.Place(bounds.x, bounds.y, bounds.width, bounds.height, opacity);
    track.Render(r);
    // Only the thumb is multiplied by fade, which Initialize sets to 0, so it appears gradually
    // over a track at full opacity.
    thumb.Place(bounds.x, top, bounds.width, length, opacity * fade);
    thumb.Render(r);
}
