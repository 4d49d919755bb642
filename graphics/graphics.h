// Graphics: the one graphics device. Owns the shader programs and the 19
// numbered shader states, records the drawing state with dirty bits and sends
// it to GL at the next indexed draw. Also the factory and registry of vertex
// and index buffers, so all of them can be invalidated and restored with the
// GL context.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "foundation/transform.h"
#include "graphics/graphics_types.h"
#include "graphics/uniform_data.h"
#include "graphics/vertex_traits.h"

namespace host {
class GlProgram;
class GlProgramState;
class GlRenderState;
}  // namespace host

class ITexture;
class IndexBuffer;
class VertexBuffer;

enum SHADERSTATE {
    SHADER_NONE = 0,  // never drawn
    SHADER_TEXTURE = 1,
    SHADER_TEXTURE_ADD = 2,
    SHADER_TEXTURE_OPAQUE = 3,
    SHADER_TEXTURE_LIT = 4,
    SHADER_TEXTURE_LIT_ALPHA = 5,
    SHADER_REFLECT_LIT = 6,
    SHADER_REFLECT_LIT_ALPHA = 7,
    SHADER_DIFFUSE_ALPHA = 8,
    SHADER_DIFFUSE_ALPHA_ADD = 9,
    SHADER_DIFFUSE = 10,
    SHADER_DIFFUSE_ADD = 11,
    SHADER_DIFFUSE_OPAQUE = 12,
    SHADER_TEXTURE_ADD_TEXTURE = 13,
    SHADER_TEXTURE_ADD_DIFFUSE = 14,
    SHADER_TEXTURE_MOD_TEXTURE = 15,
    SHADER_TEXTURE_MOD_DIFFUSE = 16,
    SHADER_TEXTURE_MOD_TEXTURE_ADD = 17,
    SHADER_TEXTURE_MOD_DIFFUSE_ADD = 18,
    SHADER_STATE_COUNT = 19,
};

class Graphics {
public:
    struct Program {
        host::GlProgram* program;     // kept alive by the state
        host::GlProgramState* state;  // one reference held by the device
    };

    struct ShaderState {
        Program* program;             // an element of the program list
        host::GlRenderState* block;  // one reference held by the device
    };

    enum {
        DIRTY_TRANSFORM = 0x01,
        DIRTY_SHADER = 0x02,
        DIRTY_VERTEXBUFFER = 0x04,
        DIRTY_INDEXBUFFER = 0x08,
        DIRTY_TEXTURE = 0x10,
        DIRTY_DEPTH = 0x20,
        DIRTY_UNIFORMS = 0x40,
        DIRTY_ALL = 0x7F,
    };

    static constexpr int kTextureSlots = 8;
    static constexpr int kProgramCount = 13;

    // Registers itself as the device.
    Graphics();
    virtual ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    static Graphics* Ref();
    static void Set(Graphics* device);

    // Builds the programs and shader states.
    void Initialize();

    // A state outside 0..18 (or before Initialize) leaves no current state,
    // and draws are then skipped.
    virtual void SetShader(int state);
    // Slots 0..7; others are ignored.
    virtual void SetTexture(int slot, ITexture* texture);
    virtual void SetVertexBuffer(VertexBuffer* buffer);
    virtual void SetIndexBuffer(IndexBuffer* buffer);
    virtual void SetTransform(TRANSFORMTYPE type, const Nox::Transform& transform);
    virtual void SetDepthTest(DEPTHTEST mode);
    virtual void SetUniforms(const UniformData& uniforms);
    virtual void Invalidate();
    virtual void Restore();
    virtual void Begin();
    virtual void DrawPrimitive(PRIMITIVETYPE type, int count, int first);
    virtual void DrawPrimitive(PRIMITIVETYPE type, int primitiveCount, int minVertex, int vertexCount, int startIndex,
                               int indexCount);
    virtual void ClearDepth(float depth);
    virtual VertexBuffer* CreateVertexBuffer(int vertexCount, const VertexTraits& traits, BUFFERUSAGE usage,
                                             BUFFERPOOL pool);
    virtual IndexBuffer* CreateIndexBuffer(int indexCount, int indexSize, BUFFERUSAGE usage, BUFFERPOOL pool);
    virtual ITexture* CreateTexture(int width, int height, bool flag);
    virtual void RemoveTexture(ITexture* texture);
    virtual void DeleteVertexBuffer(VertexBuffer* buffer);
    virtual void DeleteIndexBuffer(IndexBuffer* buffer);
    // width x height pixels of 3 bytes (R, G, B), rows top to bottom, of the
    // rectangle at (x, y) in display pixels (origin top left).
    virtual void GetScreenPixels(int x, int y, int width, int height, void* out);

    ShaderState* GetCurrentShaderState() const { return currentState; }
    const Nox::Array<Program>& GetPrograms() const { return programs; }
    const Nox::Array<ShaderState>& GetShaderStates() const { return states; }
    const Nox::Array<VertexBuffer*>& GetVertexBuffers() const { return vertexBuffers; }
    const Nox::Array<IndexBuffer*>& GetIndexBuffers() const { return indexBuffers; }
    const Nox::Transform& GetTransform(TRANSFORMTYPE type) const { return transforms[type]; }
    const UniformData& GetUniforms() const { return uniforms; }
    ITexture* GetTexture(int slot) const { return slot >= 0 && slot < kTextureSlots ? textures[slot] : nullptr; }
    VertexBuffer* GetVertexBuffer() const { return currentVertexBuffer; }
    IndexBuffer* GetIndexBuffer() const { return currentIndexBuffer; }
    DEPTHTEST GetDepthTest() const { return depthMode; }
    uint32_t GetDirty() const { return dirty; }

private:
    void CreateShaders();
    void ReleaseShaders();
    void BindState();

    Nox::Array<VertexBuffer*> vertexBuffers;
    Nox::Array<IndexBuffer*> indexBuffers;
    Nox::Array<Program> programs;
    Nox::Array<ShaderState> states;
    Nox::Transform transforms[3];
    UniformData uniforms;
    ShaderState* currentState;
    VertexBuffer* currentVertexBuffer;
    IndexBuffer* currentIndexBuffer;
    ITexture* textures[kTextureSlots];
    DEPTHTEST depthMode;
    uint32_t dirty;
};

// Display size in pixels, set once at start-up to the view's frame size.
extern int g_displayWidth;
extern int g_displayHeight;
void SetDisplaySize(int width, int height);
int GetDisplayWidth();
int GetDisplayHeight();

// Draw statistics; nothing resets or reads them.
// Running 32-bit totals that nothing resets; unsigned so that a long session
// wraps instead of overflowing.
extern unsigned int g_DrawPrimitiveCount;
extern unsigned int g_DrawTriangleCount;
extern unsigned int g_TextureThroughput;
