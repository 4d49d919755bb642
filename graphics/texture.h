// Textures the drawables bind. ITexture is the interface; Texture wraps one
// host 2D texture made from encoded image bytes or from a Surface.
#pragma once

#include "graphics/pixel_format.h"
#include "graphics/resource.h"
#include "platform/host/gl_texture.h"

class Surface;

class ITexture : public IResource {
public:
    ITexture() {}
    explicit ITexture(const ResourceParams& params) : IResource(params) {}

    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // GL texture name, 0 when none.
    virtual unsigned GetId() const = 0;
    // Binds the texture to texture unit slot.
    virtual void Bind(int slot) = 0;
};

class EngineTexture : public ITexture {
public:
    EngineTexture() {}
    explicit EngineTexture(const ResourceParams& params) : ITexture(params) {}
};

class Texture : public EngineTexture {
public:
    Texture();
    explicit Texture(const ResourceParams& params);
    // Leaves no device slot holding it.
    ~Texture() override;

    // Does nothing: no texture of that size is made.
    void Create(unsigned width, unsigned height);
    // PNG or JPEG bytes, straight alpha; filters linear, wraps repeat. False
    // for null or empty data and failed decodes (the texture is unchanged).
    bool CreateFromFileInMemory(const unsigned char* data, int size, unsigned, unsigned, unsigned);
    // RGBA8888 for a surface of type 2, RGB888 otherwise.
    bool CreateFromSurface(Surface& surface);
    bool CreateFromImage(const host::Image& image, unsigned, unsigned, unsigned);
    // Linear filters; clamp to edge or repeat.
    void SetClamp(bool clamp);

    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    unsigned GetId() const override { return hostTexture.Name(); }
    void Bind(int slot) override;
    host::GlTexture2D* GetEngineTexture() { return &hostTexture; }
    int GetBitsPerPixel() const { return hostTexture.BitsPerPixel(); }
    const PIXELFORMAT& GetPixelFormat() const { return format; }

private:
    host::GlTexture2D hostTexture;
    int width;
    int height;
    PIXELFORMAT format;
};
