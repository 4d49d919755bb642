/*
 * Turns pixel rectangles on a texture into texture coordinates and picks single frames out of a
 * grid. Initialize fills the record, and GetFrameAnim derives one-frame copies from it without
 * changing it.
 */
#include "graphics/animation_data.h"

#include "graphics/texture.h"

AnimationData::AnimationData() { Clear(); }

AnimationData::AnimationData(ITexture* t) { Initialize(t); }

void AnimationData::Clear() {
    texture = nullptr;
    u = v = du = dv = 0.0f;
    originX = originY = 0.0f;
    width = height = 0;
    frames = framesX = framesY = 0;
}

void SheetTextureSize(const ITexture* t, int& width, int& height) {
    width = t ? t->GetWidth() : 32;
    height = t ? t->GetHeight() : 32;
}

void AnimationData::Initialize(ITexture* t) {
    int w, h;
    SheetTextureSize(t, w, h);
    Initialize(t, 0, 0, w, h, 1, 1, 1);
}

void AnimationData::Initialize(ITexture* t, int x, int y, int w, int h, int frameCount, int columns, int rows) {
    int tw, th;
    SheetTextureSize(t, tw, th);
    texture = t;
    u = float(x) / float(tw);
    v = float(y) / float(th);
    du = float(w) / float(tw);
    dv = float(h) / float(th);
    originX = originY = 0.0f;
    width = w;
    height = h;
    frames = frameCount;
    framesX = columns;
    framesY = rows;
}

AnimationData AnimationData::GetFrameAnim(int n) const {
    AnimationData frame = *this;
    // Frames run along a row, then down. With 4 columns and 2 rows, n = 6 is column 2 of row 1,
    // and n = 9 wraps to column 1 of row 0.
    if (framesX >= 2) frame.u = u + float(n % framesX) * du;
    if (framesY >= 2 && framesX > 0) frame.v = v + float((n / framesX) % framesY) * dv;
    frame.frames = frame.framesX = frame.framesY = 1;
    return frame;
}
