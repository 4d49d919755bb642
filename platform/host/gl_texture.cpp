/*
 * Uploads pixels into a GL texture and ties its name to the context generation it was made in.
 * InitWithImage hands its rows to InitWithData, which drops the old texture, uploads the new one,
 * records its state and then sets default sampling through SetTexParameters. Uploading and setting
 * parameters need a current GL context.
 */
#include "platform/host/gl_texture.h"

#include <GLES2/gl2.h>

#include <cstdio>

#include "platform/host/gl_state.h"
#include "platform/host/log.h"

namespace host {

// n & (n - 1) clears the lowest set bit, so 64 & 63 is 0 while 96 & 95 leaves 64. The first test
// keeps out 0, which would otherwise pass.
bool IsPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// Both sides count for either axis: 64x100 with GL_REPEAT and no extension gives clamp on S too,
// although 64 is a power of two.
unsigned EffectiveWrap(unsigned wrap, int width, int height, bool npotSupported) {
    if (wrap == GL_CLAMP_TO_EDGE) return wrap;
    if (npotSupported || (IsPowerOfTwo(width) && IsPowerOfTwo(height))) return wrap;
    return GL_CLAMP_TO_EDGE;
}

GlTexture2D::GlTexture2D()
    : name_(0), generation_(0), width_(0), height_(0), contentWidth_(0), contentHeight_(0),
      format_(PixelFormat::kNone), wrapS_(GL_CLAMP_TO_EDGE), wrapT_(GL_CLAMP_TO_EDGE) {}

GlTexture2D::~GlTexture2D() {
    Delete();
}

unsigned GlTexture2D::Name() const {
    return generation_ == GlContextGeneration() ? name_ : 0;
}

void GlTexture2D::Delete() {
    // After a context change the old number is dropped without a GL call, since it could name
    // another texture by now.
    if (generation_ == GlContextGeneration()) DeleteTextureName(name_);
    name_ = 0;
    width_ = height_ = contentWidth_ = contentHeight_ = 0;
    format_ = PixelFormat::kNone;
}

bool GlTexture2D::InitWithImage(const Image& image) {
    if (image.Data() == nullptr) return false;
    return InitWithData(image.Data(), image.Format(), image.Width(), image.Height(), image.Width(), image.Height());
}

bool GlTexture2D::InitWithData(const void* pixels, PixelFormat format, int pixelsWide, int pixelsHigh,
                               int contentWide, int contentHigh) {
    // Runs before the argument checks, so a refused call also leaves no texture held.
    Delete();
    GLenum glFormat = format == PixelFormat::kRGBA8888 ? GL_RGBA : format == PixelFormat::kRGB888 ? GL_RGB : 0;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (pixels == nullptr || glFormat == 0 || pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > maxSize ||
        pixelsHigh > maxSize) {
        return false;
    }
    // Drains errors left by earlier GL calls, so that the check after the upload speaks for this
    // upload.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) return false;
    BindTextureForUpload(name);
    // The alignment is context state that other uploads rely on, so it is put back. With 4, an RGB
    // row 3 pixels wide would be read as 12 bytes instead of 9.
    GLint oldAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, glFormat, pixelsWide, pixelsHigh, 0, glFormat, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlignment);
    if (glGetError() != GL_NO_ERROR) {
        DeleteTextureName(name);
        Log("gl", "texture of %dx%d could not be made", pixelsWide, pixelsHigh);
        return false;
    }
    // Must be recorded before SetTexParameters, which returns early while Name() is 0 and reads
    // the size to choose the wrap modes.
    name_ = name;
    generation_ = GlContextGeneration();
    width_ = pixelsWide;
    height_ = pixelsHigh;
    contentWidth_ = contentWide;
    contentHeight_ = contentHigh;
    format_ = format;
    SetTexParameters(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    return true;
}

void GlTexture2D::SetTexParameters(unsigned minFilter, unsigned magFilter, unsigned wrapS, unsigned wrapT) {
    if (Name() == 0) return;
    bool npot = HasGlExtension("GL_OES_texture_npot");
    wrapS_ = EffectiveWrap(wrapS, width_, height_, npot);
    wrapT_ = EffectiveWrap(wrapT, width_, height_, npot);
    BindTextureForUpload(name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrapS_));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrapT_));
}

GlTextureCube* GlTextureCube::CreateFromFiles(const char* const files[6]) {
    (void)files;
    Log("gl", "cube textures are not supported by this host");
    return nullptr;
}

}  // namespace host
