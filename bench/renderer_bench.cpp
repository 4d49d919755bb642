// A frame of 2000 sprites over 4 textures through the renderer: the CPU cost
// of building the batches, and whole frames submitted to a headless GL
// device. "grouped" draws the sprites texture by texture (4 draw calls);
// "interleaved" changes texture every sprite, which is one draw per sprite.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "graphics/surface.h"
#include "graphics/texture.h"
#include "graphics/vertex_buffer.h"
#include "platform/host/egl_context.h"
#include "platform/host/gl_program.h"

namespace {

const int kSprites = 2000;
const int kTextures = 4;

struct SpriteVertex {
    float x, y, z;
    unsigned char r, g, b, a;
    float u, v;
};

// One device, context and sprite buffer for the whole run.
struct Scene {
    host::EglContext context;
    Graphics* device = nullptr;
    VertexBuffer* sprites = nullptr;
    std::vector<Texture*> textures;
    Nox::Transform projection;
    bool ok = false;

    Scene() {
        if (!context.Create(512, 512)) return;
        host::SetShaderDirectory(BRICKFALL_SHADER_DIR);
        device = new Graphics();
        device->Initialize();
        VertexTraits traits;
        SpriteVertexTraits::GetTraits(traits);
        sprites = device->CreateVertexBuffer(16384, traits, BU_STREAM, BP_DEFAULT);
        for (int t = 0; t < kTextures; ++t) {
            Surface s(8, 8, PixelFormatRGBA8888());
            std::memset(s.GetData(), 64 * (t + 1), size_t(s.GetPitch()) * 8);
            Texture* texture = new Texture();
            texture->CreateFromSurface(s);
            textures.push_back(texture);
        }
        // y-down pixels to clip space
        float* m = projection.m;
        std::memset(m, 0, sizeof(projection.m));
        m[0] = 2.0f / 512;
        m[5] = -2.0f / 512;
        m[10] = 0.001f;
        m[12] = -1;
        m[13] = 1;
        m[15] = 1;
        ok = true;
    }
};

Scene& TheScene() {
    static Scene scene;  // lives to exit with its GL objects
    return scene;
}

// Writes and adds every sprite the way a sprite drawable does.
void BuildFrame(Scene& s, Renderer& r, bool interleaved) {
    r.SetTransform(TT_PROJECTION, s.projection);
    for (int i = 0; i < kSprites; ++i) {
        int t = interleaved ? i % kTextures : i * kTextures / kSprites;
        VertexBufferMap map = s.sprites->CreateMap(4);
        VertexIterator<SpriteVertex> it = map.Iterate<SpriteVertex>(0);
        float x = float((i * 37) % 480), y = float((i * 53) % 480);
        for (int k = 0; k < 4; ++k, ++it)
            *it = SpriteVertex{x + (k % 2) * 32.0f, y + (k / 2) * 32.0f, 0, 255, 255, 255, 200, float(k % 2),
                               float(k / 2)};
        r.SetVertexBuffer(s.sprites);
        r.SetShader(SHADER_TEXTURE);
        r.SetTexture(0, s.textures[size_t(t)]);
        r.AddStrip(map.start, 2);
    }
}

void BM_BuildBatches(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    bool interleaved = state.range(0) != 0;
    Renderer r(Renderer::kFrameIndices);
    int batches = 0;
    for (auto _ : state) {
        BuildFrame(s, r, interleaved);
        batches = r.GetBatchCount();
        benchmark::DoNotOptimize(batches);
        // the index buffers start over only after a submission
        state.PauseTiming();
        r.Render();
        r.Clear();
        s.sprites->Reset();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = batches;
    state.SetLabel(interleaved ? "interleaved" : "grouped");
}
BENCHMARK(BM_BuildBatches)->Arg(0)->Arg(1);

void BM_SubmitFrame(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    bool interleaved = state.range(0) != 0;
    Renderer r(Renderer::kFrameIndices);
    int draws = 0;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        BuildFrame(s, r, interleaved);
        unsigned int before = g_DrawPrimitiveCount;
        r.Render();
        draws = static_cast<int>(g_DrawPrimitiveCount - before);
        r.Clear();
        s.sprites->Reset();
        glFinish();
    }
    state.counters["draw_calls"] = draws;
    state.SetLabel(interleaved ? "interleaved" : "grouped");
}
BENCHMARK(BM_SubmitFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
