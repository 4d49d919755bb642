// TextureGL: a raw GL texture that can also be a render target.
// TextureCubeGL: a cube texture from six files. Nothing in the game makes
// either; they stay available texture kinds.
#pragma once

#include "graphics/texture.h"

class TextureGL : public ITexture {
public:
    TextureGL();
    ~TextureGL() override;

    // RGBA storage of width x height, no data; wraps repeat, filters linear.
    bool Create(int width, int height);
    // The same with clamp to edge, plus a framebuffer with a 16-bit depth
    // buffer to render into.
    bool CreateRenderTexture(int width, int height);
    // Adopts an existing texture name; it is not deleted later.
    void CreateFromId(unsigned id, int width, int height);
    void BeginRender(bool clear);
    void EndRender();
    void Destroy();

    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    unsigned GetId() const override { return id; }
    void Bind(int slot) override;
    unsigned GetFramebuffer() const { return framebuffer; }

private:
    bool MakeTexture(int w, int h, unsigned wrap);

    unsigned texture;  // owned name
    unsigned framebuffer;
    unsigned depthBuffer;
    int savedFramebuffer;
    int width;
    int height;
    unsigned id;
    unsigned generation;
};

class TextureCubeGL : public EngineTexture {
public:
    TextureCubeGL() : hostCube(nullptr), width(0), height(0) {}
    explicit TextureCubeGL(const ResourceParams& params)
        : EngineTexture(params), hostCube(nullptr), width(0), height(0) {}
    ~TextureCubeGL() override;

    // Faces from the parameters "negx", "posx", "negy", "posy", "negz",
    // "posz". False when the host makes no cube texture.
    bool Create();

    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    unsigned GetId() const override;
    void Bind(int slot) override;
    host::GlTextureCube* GetEngineTexture() const { return hostCube; }

private:
    host::GlTextureCube* hostCube;
    int width;
    int height;
};
