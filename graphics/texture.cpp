/*
 * Fills one host GL texture from encoded bytes, a decoded image or a Surface, and keeps the image
 * size beside it. These three ways of loading return false on failure. Only the one for encoded
 * bytes also sets filters and wrapping; SetClamp can set them afterwards for any texture.
 */
#include "graphics/texture.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "foundation/array.h"
#include "graphics/graphics.h"
#include "graphics/surface.h"
#include "platform/host/gl_state.h"
#include "platform/host/image.h"

Texture::Texture() : width(0), height(0), format(PixelFormatRGBA8888()) {}

Texture::Texture(const ResourceParams& params)
    : EngineTexture(params), width(0), height(0), format(PixelFormatRGBA8888()) {}

// The texture may be destroyed when no Graphics object exists, so the pointer is tested first.
Texture::~Texture() {
    if (Graphics::Ref() != nullptr) Graphics::Ref()->RemoveTexture(this);
}

void Texture::Create(unsigned, unsigned) {}

bool Texture::CreateFromFileInMemory(const unsigned char* data, int size, unsigned, unsigned, unsigned) {
    if (data == nullptr || size <= 0) return false;
    host::Image image;
    image.SetPremultipliedAlpha(false);
    if (!image.InitWithImageData(data, static_cast<size_t>(size))) return false;
    // Taken only after a successful decode, so bad bytes leave the old size in place.
    width = image.Width();
    height = image.Height();
    if (!hostTexture.InitWithImage(image)) return false;
    hostTexture.SetTexParameters(GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT);
    return true;
}

bool Texture::CreateFromImage(const host::Image& image, unsigned, unsigned, unsigned) {
    width = image.Width();
    height = image.Height();
    return hostTexture.InitWithImage(image);
}

bool Texture::CreateFromSurface(Surface& surface) {
    width = surface.GetWidth();
    height = surface.GetHeight();
    const PIXELFORMAT& pf = surface.GetPixelFormat();
    host::PixelFormat hostFormat = pf.type == 2 ? host::PixelFormat::kRGBA8888 : host::PixelFormat::kRGB888;
    int bpp = host::BytesPerPixel(hostFormat);
    const unsigned char* pixels = surface.GetData();
    // The rows are copied raw, so the surface must have exactly the bytes per pixel of the chosen
    // host format.
    if (pixels == nullptr || width <= 0 || height <= 0 || int(pf.bytesPerPixel) != bpp) return false;
    // Reformat(count) can leave the buffer shorter than its rows.
    if (surface.GetPitch() * (height - 1) + width * bpp > surface.GetSize()) return false;
    // The early returns all lie above this point, so the lock is released on both paths below.
    surface.SetLock(1);
    bool ok;
    // Five RGB pixels make 15 bytes, but the pitch for 8 pixels is 24: three such rows span 63
    // bytes in the surface and are packed into 45.
    int rowBytes = width * bpp;
    if (surface.GetPitch() == rowBytes) {
        ok = hostTexture.InitWithData(pixels, hostFormat, width, height, width, height);
    } else {
        // Surface rows are padded to whole groups of 4 pixels; GL ES 2 has no
        // row length, so pack them first.
        Nox::Array<unsigned char> packed;
        packed.Push(0, rowBytes * height);
        for (int y = 0; y < height; ++y) {
            std::memcpy(packed.data + y * rowBytes, pixels + y * surface.GetPitch(), rowBytes);
        }
        ok = hostTexture.InitWithData(packed.data, hostFormat, width, height, width, height);
    }
    surface.SetLock(0);
    return ok;
}

// Core GL ES 2 samples a texture whose sides are not powers of two only with clamp to edge.
void Texture::SetClamp(bool clamp) {
    GLenum wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    hostTexture.SetTexParameters(GL_LINEAR, GL_LINEAR, wrap, wrap);
}

void Texture::Bind(int slot) {
    // Without a live name (no image, or one of a lost context) the unit is
    // emptied: whatever it held before is not this texture.
    host::BindTexture2D(slot, hostTexture.Name());
}
