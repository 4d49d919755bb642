/*
 * Makes GL textures that can be sampled or rendered into, and cube textures loaded from six files.
 * TextureGL's creators first call Destroy, so one object can be made again and again. A name
 * generated here is kept in both texture and id, an adopted one in id alone: binding reads id,
 * deletion reads texture. The generation stored at creation tells whether the names still belong
 * to the current GL context. BeginRender and EndRender are called as a pair around drawing and
 * share savedFramebuffer, which holds one binding, so pairs on the same object must not nest.
 */
#include "graphics/texture_gl.h"

#include <GLES2/gl2.h>

#include <string>

#include "foundation/text_encoding.h"

#include "graphics/graphics.h"
#include "platform/host/gl_cache.h"
#include "platform/host/gl_state.h"

TextureGL::TextureGL()
    : texture(0), framebuffer(0), depthBuffer(0), savedFramebuffer(0), width(0), height(0), id(0), generation(0) {}

TextureGL::~TextureGL() {
    // The device is told first, while the id is still set; Destroy clears it.
    if (Graphics::Ref() != nullptr) Graphics::Ref()->RemoveTexture(this);
    Destroy();
}

void TextureGL::Destroy() {
    id = 0;
    width = height = 0;
    // Names of a lost context may already belong to new objects.
    if (generation == host::GlContextGeneration()) {
        host::DeleteTextureName(texture);
        if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
        if (depthBuffer != 0) glDeleteRenderbuffers(1, &depthBuffer);
    }
    texture = framebuffer = depthBuffer = 0;
}

// Overwrites texture without deleting the old name, so callers run Destroy first.
bool TextureGL::MakeTexture(int w, int h, unsigned wrap) {
    glGenTextures(1, &texture);
    if (texture == 0) return false;
    generation = host::GlContextGeneration();
    width = w;
    height = h;
    id = texture;
    host::BindTextureForUpload(texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
    // GL's default minifying filter reads mipmaps; with level 0 alone the texture would be
    // incomplete under it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return true;
}

bool TextureGL::Create(int w, int h) {
    Destroy();
    return MakeTexture(w, h, GL_REPEAT);
}

bool TextureGL::CreateRenderTexture(int w, int h) {
    Destroy();
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &depthBuffer);
    if (framebuffer == 0 || depthBuffer == 0 || !MakeTexture(w, h, GL_CLAMP_TO_EDGE)) {
        // MakeTexture may have been skipped or have failed before it stored the generation.
        // Setting it here lets Destroy delete the names that were generated instead of taking them
        // for names of a lost context.
        generation = host::GlContextGeneration();
        Destroy();
        return false;
    }
    // The caller's binding is put back at the end, so making a target in the middle of other
    // rendering does not redirect that drawing.
    GLint saved = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved);
    host::BindFramebuffer(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    host::BindFramebuffer(static_cast<GLuint>(saved));
    return true;
}

void TextureGL::CreateFromId(unsigned existing, int w, int h) {
    Destroy();
    id = existing;
    width = w;
    height = h;
}

void TextureGL::BeginRender(bool clear) {
    if (framebuffer == 0) return;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFramebuffer);
    host::BindFramebuffer(framebuffer);
    host::SetViewport(0, 0, width, height);
    if (clear) {
        // glClear leaves the depth buffer as it is while depth writes are off, so the mask is
        // forced on for the clear and then restored.
        bool mask = host::GetDepthMask();
        host::SetDepthMask(true);
        host::SetClearDepth(1.0f);
        host::SetClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        host::SetDepthMask(mask);
    }
    if (Graphics::Ref() != nullptr) Graphics::Ref()->Begin();
}

void TextureGL::EndRender() {
    if (framebuffer == 0) return;
    host::BindFramebuffer(static_cast<GLuint>(savedFramebuffer));
    if (Graphics::Ref() != nullptr) Graphics::Ref()->Begin();
    host::ApplyDefaultViewport();
}

void TextureGL::Bind(int slot) {
    if (id != 0) host::BindTexture2D(slot, id);
}

namespace {

// File names go to the host as UTF-8.
std::string NarrowText(const CString<wchar_t>& text) {
    // Each wide character is read as 4 bytes and takes at most 4 bytes in UTF-8. Five characters
    // get 21 bytes, of which the decoder may fill 20; the resize then cuts the text to what was
    // produced.
    std::string out(size_t(text.GetLength()) * 4 + 1, '\0');
    int consumed = 0, produced = 0;
    DecodeUTF32_UTF8(reinterpret_cast<const unsigned char*>(text.c_str()), text.GetLength() * 4,
                     reinterpret_cast<unsigned char*>(&out[0]), int(out.size()) - 1, consumed, produced);
    out.resize(size_t(produced));
    return out;
}

}  // namespace

TextureCubeGL::~TextureCubeGL() {
    host::SafeRelease(hostCube);
}

bool TextureCubeGL::Create() {
    static const wchar_t* const kFaces[6] = {L"negx", L"posx", L"negy", L"posy", L"negz", L"posz"};
    // The files array only points into these strings, so they must outlive the CreateFromFiles
    // call.
    std::string names[6];
    const char* files[6];
    for (int i = 0; i < 6; ++i) {
        names[i] = NarrowText(params.GetParamValue(kFaces[i]));
        files[i] = names[i].c_str();
    }
    host::SafeRelease(hostCube);
    hostCube = host::GlTextureCube::CreateFromFiles(files);
    if (hostCube == nullptr) return false;
    width = hostCube->PixelsWide();
    height = hostCube->PixelsHigh();
    return true;
}

unsigned TextureCubeGL::GetId() const {
    return hostCube != nullptr ? hostCube->Name() : 0;
}

void TextureCubeGL::Bind(int slot) {
    if (hostCube != nullptr && hostCube->Name() != 0) host::BindTexture2D(slot, hostCube->Name());
}
