/*
 * Keeps the current drawing state and sends it to OpenGL ES when an indexed draw needs it. The
 * setters store a value and raise a dirty bit; the indexed DrawPrimitive binds what is marked,
 * draws, and clears the bits. CreateShaders builds the program list and a render state block for
 * each shader state, which BindState combines with the transforms and depth mode. Buffers made
 * here belong to the device, which carries them through Invalidate and Restore and deletes them at
 * the end.
 */
#include "graphics/graphics.h"

#include <GLES2/gl2.h>

#include <cstdlib>

#include "graphics/engine_vertex_buffer.h"
#include "graphics/index_buffer.h"
#include "graphics/texture.h"
#include "platform/host/gl_cache.h"
#include "platform/host/gl_program.h"
#include "platform/host/gl_render_state.h"
#include "platform/host/gl_state.h"

int g_displayWidth = 0;
int g_displayHeight = 0;
unsigned int g_DrawPrimitiveCount = 0;
unsigned int g_DrawTriangleCount = 0;
// Bytes of texture bound by indexed draws, counted again at each bind.
unsigned int g_TextureThroughput = 0;

void SetDisplaySize(int width, int height) {
    g_displayWidth = width;
    g_displayHeight = height;
}

int GetDisplayWidth() {
    return g_displayWidth;
}

int GetDisplayHeight() {
    return g_displayHeight;
}

namespace {

// The most recently constructed device, unless Set has replaced it.
Graphics* g_device = nullptr;

struct ProgramFiles {
    const char* vertex;
    const char* fragment;
};

// The order matters, since kStateProgram refers to these entries by index: state 3 maps to entry
// 8, the pair default.vert and textureopaque.frag.
const ProgramFiles kProgramFiles[Graphics::kProgramCount] = {
    {"default.vert", "texture.frag"},           {"default.vert", "texturealpha.frag"},
    {"default.vert", "textureaddtexture.frag"}, {"default.vert", "textureadddiffuse.frag"},
    {"default.vert", "texturemodtexture.frag"}, {"default.vert", "texturemoddiffuse.frag"},
    {"default.vert", "diffuse.frag"},           {"default.vert", "diffusealpha.frag"},
    {"default.vert", "textureopaque.frag"},     {"lighting.vert", "texturelit.frag"},
    {"lighting.vert", "texturelit_alpha.frag"}, {"lighting.vert", "reflectlit.frag"},
    {"lighting.vert", "reflectlit_alpha.frag"},
};

// Program of every shader state; states 0..2 use program 0.
const int kStateProgram[SHADER_STATE_COUNT] = {0, 0, 0, 8, 9, 10, 11, 12, 7, 7, 6, 6, 6, 2, 3, 4, 5, 4, 5};

enum Blending { kAlpha, kAdditive, kOpaque, kBlendOff };
// Runs parallel to kStateProgram. States 15 and 17 share program 4 and differ just here, one alpha
// blended and the other additive.
const Blending kStateBlending[SHADER_STATE_COUNT] = {
    kAlpha, kAlpha,    kAdditive, kOpaque, kOpaque, kAlpha, kOpaque, kAlpha, kAlpha,   kAdditive,
    kAlpha, kAdditive, kBlendOff, kAlpha,  kAlpha,  kAlpha, kAlpha,  kAdditive, kAdditive,
};

GLenum GlMode(PRIMITIVETYPE type) {
    switch (type) {
        case PT_LINELIST: return GL_LINES;
        case PT_LINESTRIP: return GL_LINE_STRIP;
        case PT_TRIANGLELIST: return GL_TRIANGLES;
        case PT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
        case PT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
        default: return GL_POINTS;
    }
}

}  // namespace

Graphics* Graphics::Ref() {
    return g_device;
}

void Graphics::Set(Graphics* device) {
    g_device = device;
}

// Makes no shaders; Initialize does that, so it has to run before SetShader can select a state.
Graphics::Graphics()
    : currentState(nullptr), currentVertexBuffer(nullptr), currentIndexBuffer(nullptr), depthMode(DT_OFF),
      dirty(0) {
    for (ITexture*& t : textures) t = nullptr;
    Set(this);
}

Graphics::~Graphics() {
    // Deletes straight from the lists, because DeleteVertexBuffer and DeleteIndexBuffer would
    // remove entries from the list being walked.
    for (VertexBuffer* vb : vertexBuffers) delete vb;
    for (IndexBuffer* ib : indexBuffers) delete ib;
    vertexBuffers.Purge();
    indexBuffers.Purge();
    ReleaseShaders();
    if (g_device == this) g_device = nullptr;
}

void Graphics::Initialize() {
    CreateShaders();
}

// The program pointer in each entry is borrowed from its state, so releasing the state is enough.
// currentState points into the states array and must be dropped with it.
void Graphics::ReleaseShaders() {
    for (Program& p : programs) host::SafeRelease(p.state);
    for (ShaderState& s : states) host::SafeRelease(s.block);
    programs.RemoveAll();
    states.RemoveAll();
    currentState = nullptr;
}

void Graphics::CreateShaders() {
    ReleaseShaders();
    // Shader states point into the program list: it must never move.
    programs.EnsureCapacity(SHADER_STATE_COUNT);
    // SetShader hands out pointers into this list too, so its storage is also reserved before the
    // first push.
    states.EnsureCapacity(SHADER_STATE_COUNT);
    for (int i = 0; i < SHADER_STATE_COUNT; ++i) states.Push(ShaderState{nullptr, nullptr});
    for (const ProgramFiles& files : kProgramFiles) {
        host::GlProgram* program = host::GlProgram::CreateFromFiles(files.vertex, files.fragment);
        host::GlProgramState* state = host::GlProgramState::Create(program);
        // The state holds the program from here on.
        if (program != nullptr) program->Release();
        // A program that failed to build still gets an entry, with nulls, so later indices keep
        // matching kStateProgram; BindState skips Apply for it.
        programs.Push(Program{state != nullptr ? state->Program() : nullptr, state});
    }
    for (int i = 0; i < SHADER_STATE_COUNT; ++i) {
        ShaderState& s = states[i];
        s.program = &programs[kStateProgram[i]];
        s.block = host::GlRenderState::Create();
        // GL takes counter-clockwise triangles as front-facing by default, so clockwise winding
        // has to be set before culling is of use.
        s.block->SetFrontFace(GL_CW);
        s.block->SetCullFace(true);
        s.block->SetBlend(true);
        s.block->SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Starts from the alpha function set above. For a source of 0.5 with alpha 0.5 over 0.25,
        // alpha blending gives 0.25 + 0.125 = 0.375 and additive gives 0.25 + 0.25 = 0.5.
        switch (kStateBlending[i]) {
            case kAdditive: s.block->SetBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
            case kOpaque:
                s.block->SetBlendFunc(GL_ONE, GL_ZERO);
                s.block->SetBlend(false);
                break;
            case kBlendOff: s.block->SetBlend(false); break;
            case kAlpha: break;
        }
    }
}

// A state out of range, or any state before CreateShaders has run, selects none, and indexed draws
// then return without drawing.
void Graphics::SetShader(int state) {
    currentState = state >= 0 && state < states.Count() ? &states[state] : nullptr;
    dirty |= DIRTY_SHADER;
}

// Stores the pointer without taking ownership, so RemoveTexture must be called before the texture
// is destroyed.
void Graphics::SetTexture(int slot, ITexture* texture) {
    if (slot < 0 || slot >= kTextureSlots) return;
    textures[slot] = texture;
    dirty |= DIRTY_TEXTURE;
}

void Graphics::SetVertexBuffer(VertexBuffer* buffer) {
    currentVertexBuffer = buffer;
    dirty |= DIRTY_VERTEXBUFFER;
}

void Graphics::SetIndexBuffer(IndexBuffer* buffer) {
    currentIndexBuffer = buffer;
    dirty |= DIRTY_INDEXBUFFER;
}

void Graphics::SetTransform(TRANSFORMTYPE type, const Nox::Transform& transform) {
    // The range test relies on world being the first and projection the last of the transform
    // types, as the type indexes the array.
    if (type < TT_WORLD || type > TT_PROJECTION) return;
    transforms[type] = transform;
    dirty |= DIRTY_TRANSFORM;
}

void Graphics::SetDepthTest(DEPTHTEST mode) {
    depthMode = mode;
    dirty |= DIRTY_DEPTH;
}

void Graphics::SetUniforms(const UniformData& data) {
    uniforms = data;
    dirty |= DIRTY_UNIFORMS;
}

// The buffer objects stay in their lists, so callers' pointers to them remain valid and Restore
// can rebuild them.
void Graphics::Invalidate() {
    for (VertexBuffer* vb : vertexBuffers) vb->Invalidate();
    for (IndexBuffer* ib : indexBuffers) ib->Invalidate();
    ReleaseShaders();
}

void Graphics::Restore() {
    // Drops the old GPU side first, so Restore also works when Invalidate was not called before
    // it.
    Invalidate();
    for (VertexBuffer* vb : vertexBuffers) vb->Restore();
    for (IndexBuffer* ib : indexBuffers) ib->Restore();
    CreateShaders();
    // The selections are forgotten, so callers must set shader, buffers and textures again before
    // the next indexed draw.
    currentState = nullptr;
    currentVertexBuffer = nullptr;
    currentIndexBuffer = nullptr;
    for (ITexture*& t : textures) t = nullptr;
    depthMode = DT_OFF;
    dirty = 0;
}

void Graphics::Begin() {
    // Makes the next indexed draw bind again even what was set before Begin.
    dirty |= DIRTY_ALL;
    // Begin follows GL work done elsewhere: the host's cache of the context
    // no longer holds, so everything is sent again.
    host::InvalidateGlStateCache();
}

// Draws with whatever program, attributes and state GL already has bound: pending changes are
// neither sent nor cleared here.
void Graphics::DrawPrimitive(PRIMITIVETYPE type, int count, int first) {
    glDrawArrays(GlMode(type), first, count);
    g_DrawPrimitiveCount += 1;
    g_DrawTriangleCount += static_cast<unsigned int>(count);
}

// Needs a non-null currentState, which the indexed DrawPrimitive checks before calling.
void Graphics::BindState() {
    if (dirty & (DIRTY_SHADER | DIRTY_UNIFORMS)) uniforms.Bind();
    Nox::Transform modelView = transforms[TT_VIEW];
    modelView.MultiplyMatrix(transforms[TT_WORLD]);  // world first, then view
    // The projection is swapped in just around Apply and popped afterwards, so the host's own
    // projection stays as it was.
    host::PushProjection();
    host::LoadProjection(transforms[TT_PROJECTION].m);
    if (currentState->program->state != nullptr) currentState->program->state->Apply(modelView.m);
    host::PopProjection();
    host::GlRenderState* block = currentState->block;
    // The block is shared by all draws with this shader state and may hold an earlier depth mode,
    // so the mode is written again before Bind. Read-only tests without writing, and GL_LEQUAL
    // lets a second pass at equal depth through.
    if (depthMode == DT_READWRITE || depthMode == DT_READONLY) {
        block->SetDepthTest(true);
        block->SetDepthWrite(depthMode == DT_READWRITE);
        block->SetDepthFunc(GL_LEQUAL);
    } else {
        // GL also stops depth writes while the test is disabled, so the write flag needs no
        // change.
        block->SetDepthTest(false);
    }
    block->Bind();
}

void Graphics::DrawPrimitive(PRIMITIVETYPE type, int primitiveCount, int, int, int startIndex, int indexCount) {
    // The early returns leave the dirty bits raised, so pending changes wait for the next draw
    // that goes ahead.
    if (currentIndexBuffer == nullptr || currentVertexBuffer == nullptr) return;
    // A buffer whose GPU side could not be made draws nothing, and so does a
    // draw without a shader state.
    if (!currentIndexBuffer->HasGpuBuffer() || !currentVertexBuffer->HasGpuBuffer() || currentState == nullptr) {
        return;
    }
    if (dirty & DIRTY_VERTEXBUFFER) currentVertexBuffer->Bind();
    if (dirty & DIRTY_INDEXBUFFER) currentIndexBuffer->Bind();
    if (dirty & DIRTY_TEXTURE) {
        for (int slot = 0; slot < kTextureSlots; ++slot) {
            // An empty slot is skipped, not unbound, so its unit keeps the texture it had.
            if (textures[slot] == nullptr) continue;
            textures[slot]->Bind(slot);
            Texture* t = dynamic_cast<Texture*>(textures[slot]);
            // A 256 x 256 texture at 32 bits per pixel adds 262144 bytes. Other ITexture kinds are
            // bound but not counted.
            if (t != nullptr) g_TextureThroughput += static_cast<unsigned int>(t->GetBitsPerPixel()) * t->GetWidth() * t->GetHeight() / 8;
        }
    }
    // These four kinds of change are sent together, because the matrices, program and depth mode
    // all pass through the current shader state.
    if (dirty & (DIRTY_DEPTH | DIRTY_SHADER | DIRTY_TRANSFORM | DIRTY_UNIFORMS)) BindState();
    int size = currentIndexBuffer->GetIndexSize();
    // An index size other than 1, 2 or 4 gives type 0, which GL rejects as an invalid enum.
    GLenum indexType = size == 1 ? GL_UNSIGNED_BYTE : size == 2 ? GL_UNSIGNED_SHORT : size == 4 ? GL_UNSIGNED_INT : 0;
    // With an index buffer bound, GL reads the pointer argument as a byte offset: startIndex 6
    // with 2-byte indices becomes 12.
    glDrawElements(GlMode(type), indexCount, indexType,
                   reinterpret_cast<const void*>(static_cast<size_t>(startIndex) * size));
    host::AddDrawStats(1, indexCount);
    dirty = 0;
    g_DrawPrimitiveCount += 1;
    g_DrawTriangleCount += static_cast<unsigned int>(primitiveCount);
}

void Graphics::ClearDepth(float depth) {
    // glClear obeys the depth mask, so with writes off the clear would do nothing; the mask is
    // opened for it and then put back.
    bool mask = host::GetDepthMask();
    host::SetDepthMask(true);
    host::SetClearDepth(depth);
    glClear(GL_DEPTH_BUFFER_BIT);
    host::SetDepthMask(mask);
}

// A negative count becomes 0. The buffer joins the list that Invalidate, Restore and the
// destructor walk, so release it through DeleteVertexBuffer, not with a plain delete.
VertexBuffer* Graphics::CreateVertexBuffer(int vertexCount, const VertexTraits& traits, BUFFERUSAGE usage,
                                           BUFFERPOOL pool) {
    EngineVertexBuffer* vb = new EngineVertexBuffer();
    vb->Create(vertexCount > 0 ? unsigned(vertexCount) : 0u, traits, usage, pool);
    vertexBuffers.Push(vb);
    return vb;
}

IndexBuffer* Graphics::CreateIndexBuffer(int indexCount, int indexSize, BUFFERUSAGE usage, BUFFERPOOL pool) {
    IndexBuffer* ib = new IndexBuffer();
    ib->Create(indexCount > 0 ? unsigned(indexCount) : 0u, indexSize > 0 ? unsigned(indexSize) : 0u, usage, pool);
    indexBuffers.Push(ib);
    return ib;
}

// Unlike buffers, the texture enters no device list, so neither Restore nor the destructor here
// reaches it. The last argument is ignored.
ITexture* Graphics::CreateTexture(int width, int height, bool) {
    Texture* t = new Texture();
    t->Create(width > 0 ? unsigned(width) : 0u, height > 0 ? unsigned(height) : 0u);
    return t;
}

// Clears every slot that holds the texture, so no later draw follows a stale pointer; the texture
// itself is not deleted.
void Graphics::RemoveTexture(ITexture* texture) {
    for (ITexture*& t : textures) {
        if (t == texture) t = nullptr;
    }
}

void Graphics::DeleteVertexBuffer(VertexBuffer* buffer) {
    int i = vertexBuffers.Find(buffer);
    if (i >= 0) vertexBuffers.Remove(i, 1);
    // Forgetting the current buffer makes later indexed draws return early instead of using freed
    // memory.
    if (currentVertexBuffer == buffer) currentVertexBuffer = nullptr;
    delete buffer;
}

void Graphics::DeleteIndexBuffer(IndexBuffer* buffer) {
    int i = indexBuffers.Find(buffer);
    if (i >= 0) indexBuffers.Remove(i, 1);
    if (currentIndexBuffer == buffer) currentIndexBuffer = nullptr;
    delete buffer;
}

// Fills out with width * height * 3 bytes of RGB, top row first, sampling the nearest lower frame
// pixel when frame and display sizes differ. The early returns leave out untouched.
void Graphics::GetScreenPixels(int x, int y, int width, int height, void* out) {
    if (height == 0 || width == 0 || out == nullptr) return;
    if (width < 0 || height < 0 || g_displayWidth <= 0 || g_displayHeight <= 0) return;
    int frameW = host::FrameWidth();
    int frameH = host::FrameHeight();
    if (frameW <= 0 || frameH <= 0) return;
    float sy = float(frameH) / float(g_displayHeight);
    float sx = float(frameW) / float(g_displayWidth);
    int readH = int(height * sy);
    int readW = int(width * sx);
    if (readW <= 0 || readH <= 0) return;
    unsigned char* pixels = static_cast<unsigned char*>(std::malloc(size_t(readW) * readH * 4));
    if (pixels == nullptr) return;
    GLint oldPack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldPack);
    // Rows are stored without gaps in pixels. An inherited alignment of 8 would pad rows of odd
    // width and write past the allocation.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom. With a display 100 high, a frame 200 high, y 10 and height
    // 20, readH is 40 and the read starts at 200 - 20 - 40 = 140.
    glReadPixels(int(x * sx), frameH - int(y * sy) - readH, readW, readH, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_PACK_ALIGNMENT, oldPack);
    unsigned char* dst = static_cast<unsigned char*>(out);
    for (int i = 0; i < height; ++i) {
        // Output row 0 takes the highest row read, which flips the image upright. With sy 0.5 and
        // height 3, readH is 1 but r starts at 1, so the limit below brings it back to 0.
        int r = int(sy * (height - 1 - i));
        // A frame smaller than the display would step past the read rows.
        if (r >= readH) r = readH - 1;
        unsigned char* row = dst + size_t(i) * width * 3;
        for (int j = 0; j < width; ++j) {
            int c = int(sx * j);
            if (c >= readW) c = readW - 1;
            const unsigned char* p = pixels + (size_t(r) * readW + c) * 4;
            row[j * 3 + 0] = p[0];
            row[j * 3 + 1] = p[1];
            row[j * 3 + 2] = p[2];
        }
    }
    std::free(pixels);
}
