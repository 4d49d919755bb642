// A GL test with the game's graphics device made from the source tree's
// shaders, the display size set to the frame, and helpers for the two kinds of
// shared stream buffer. Header-only, so only suites that include it link the
// graphics library.
#pragma once

#include "graphics/graphics.h"
#include "graphics/surface.h"
#include "graphics/texture.h"
#include "graphics/vertex_traits.h"
#include "platform/host/gl_program.h"
#include "tests/support/gl_fixture.h"

class GraphicsDeviceTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        host::SetShaderDirectory(testgl::ShaderDir());
        device = new Graphics();
        device->Initialize();
        SetDisplaySize(gl->Width(), gl->Height());
    }
    void TearDown() override {
        delete device;
        device = nullptr;
    }

    // 24-byte sprite vertices; the device deletes the buffer.
    VertexBuffer* SpriteBuffer(unsigned vertices) {
        VertexTraits traits;
        SpriteVertexTraits::GetTraits(traits);
        return device->CreateVertexBuffer(vertices, traits, BU_STREAM, BP_DEFAULT);
    }
    // 36-byte mesh vertices with normals.
    VertexBuffer* MeshBuffer(unsigned vertices) {
        VertexTraits traits;
        MeshVertexTraits::GetTraits(traits);
        return device->CreateVertexBuffer(vertices, traits, BU_STREAM, BP_DEFAULT);
    }

    Graphics* device = nullptr;
};

// An 8x8 opaque texture of one colour; the caller deletes it.
inline Texture* SolidTexture(uint8_t r, uint8_t g, uint8_t b) {
    Surface s(8, 8, PixelFormatRGBA8888());
    for (int i = 0; i < 8 * 8; ++i) {
        unsigned char* p = s.GetData() + i * 4;
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = 255;
    }
    Texture* t = new Texture();
    t->CreateFromSurface(s);
    return t;
}
