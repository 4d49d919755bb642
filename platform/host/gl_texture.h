// host::GlTexture2D: one GL 2D texture made from a decoded image or raw
// pixels, held by value by its owner. host::GlTextureCube: a cube texture
// from six files (this host makes none).
#pragma once

#include "platform/host/gl_object.h"
#include "platform/host/image.h"

namespace host {

class GlTexture2D {
public:
    GlTexture2D();
    ~GlTexture2D();
    GlTexture2D(const GlTexture2D&) = delete;
    GlTexture2D& operator=(const GlTexture2D&) = delete;

    // Replaces any texture held. Filters GL_LINEAR, wraps GL_CLAMP_TO_EDGE
    // until SetTexParameters. False for an empty image or when GL fails.
    bool InitWithImage(const Image& image);
    // Tightly packed rows, top row first (unpack alignment 1, so odd-width
    // RGB rows need no padding). The content size is the part of the pixels
    // in use; it is informational.
    bool InitWithData(const void* pixels, PixelFormat format, int pixelsWide, int pixelsHigh, int contentWide,
                      int contentHigh);

    // Sampling parameters. Repeat on a non-power-of-two texture without
    // GL_OES_texture_npot becomes clamp to edge.
    void SetTexParameters(unsigned minFilter, unsigned magFilter, unsigned wrapS, unsigned wrapT);

    // Deletes the GL name and forgets it in the per-unit binding.
    void Delete();

    // 0 when none, and for a name of a lost context: the new context may
    // have given that number to another texture.
    unsigned Name() const;
    int PixelsWide() const { return width_; }
    int PixelsHigh() const { return height_; }
    int ContentWide() const { return contentWidth_; }
    int ContentHigh() const { return contentHeight_; }
    PixelFormat Format() const { return format_; }
    int BitsPerPixel() const { return BytesPerPixel(format_) * 8; }
    unsigned WrapS() const { return wrapS_; }
    unsigned WrapT() const { return wrapT_; }

private:
    unsigned name_;
    unsigned generation_;
    int width_;
    int height_;
    int contentWidth_;
    int contentHeight_;
    PixelFormat format_;
    unsigned wrapS_;
    unsigned wrapT_;
};

// The wrap mode GL gets: repeat modes on a non-power-of-two size need the
// NPOT extension, else clamp to edge.
unsigned EffectiveWrap(unsigned wrap, int width, int height, bool npotSupported);
bool IsPowerOfTwo(int n);

class GlTextureCube : public GlObject {
public:
    // Faces in the order -x, +x, -y, +y, -z, +z. This host has no cube
    // loader: always null (the callers accept "none").
    static GlTextureCube* CreateFromFiles(const char* const files[6]);

    unsigned Name() const { return 0; }
    int PixelsWide() const { return 0; }
    int PixelsHigh() const { return 0; }

private:
    GlTextureCube() {}
    ~GlTextureCube() override {}
};

}  // namespace host
