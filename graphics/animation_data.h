// AnimationData: one frame, or a grid of frames, on a texture. A zeroed record
// (null texture, all numbers 0) stands for a missing sheet.
#pragma once

class ITexture;

struct AnimationData {
    ITexture* texture;  // not owned
    float u, v;         // top-left corner of frame 0
    float du, dv;       // one frame's size in texture coordinates
    float originX, originY;  // pivot as the sheet gives it
    int width, height;       // drawn size in pixels
    int frames;
    int framesX, framesY;

    AnimationData();  // zeroed
    explicit AnimationData(ITexture* t);

    void Clear();
    // The whole texture as one frame (a null texture counts as 32 x 32).
    void Initialize(ITexture* t);
    void Initialize(ITexture* t, int x, int y, int w, int h, int frameCount, int columns, int rows);
    // Frame n alone; n is not limited to the frame count.
    AnimationData GetFrameAnim(int n) const;
};

// Texture size for sheet arithmetic: 32 x 32 without a texture.
void SheetTextureSize(const ITexture* t, int& width, int& height);
