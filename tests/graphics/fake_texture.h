// A texture of a given size with no GL object, for code that only reads sizes.
#pragma once

#include "graphics/texture.h"

class FakeTexture : public ITexture {
public:
    FakeTexture(int w, int h) : width(w), height(h) {}
    FakeTexture(const ResourceParams& p, int w, int h) : ITexture(p), width(w), height(h) {}
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    unsigned GetId() const override { return 0; }
    void Bind(int) override {}

    int width;
    int height;
};
