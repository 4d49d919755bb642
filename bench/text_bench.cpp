// A screen of text: 40 text boxes of 30 characters laid out once and drawn
// every frame through the renderer (the shared buffer reset each frame, as
// the game does). Reports the CPU time per frame and the allocations made
// by a warm frame, which must stay at zero.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/memory_stream.h"
#include "graphics/font.h"
#include "graphics/font_descriptor.h"
#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "graphics/surface.h"
#include "graphics/text_box.h"
#include "graphics/texture.h"
#include "graphics/vertex_traits.h"
#include "platform/host/egl_context.h"
#include "platform/host/gl_program.h"
#include "tests/support/test_font.h"

// Counts every malloc of the process while counting is on.
extern "C" void* __libc_malloc(size_t);
static bool g_counting = false;
static long g_allocations = 0;
extern "C" void* malloc(size_t n) {
    if (g_counting) ++g_allocations;
    return __libc_malloc(n);
}

namespace {

struct Screen {
    host::EglContext context;
    Graphics* device = nullptr;
    VertexBuffer* buffer = nullptr;
    Texture* glyphs = nullptr;
    BitMapFont* font = nullptr;
    std::vector<TextBox*> boxes;
    bool ok = false;

    Screen() {
        if (!context.Create(768, 1024)) return;
        host::SetShaderDirectory(BRICKFALL_SHADER_DIR);
        device = new Graphics();
        device->Initialize();
        VertexTraits traits;
        SpriteVertexTraits::GetTraits(traits);
        buffer = device->CreateVertexBuffer(16384, traits, BU_STREAM, BP_DEFAULT);
        Surface s(64, 64, PixelFormatRGBA8888());
        std::memset(s.GetData(), 255, size_t(s.GetPitch()) * 64);
        glyphs = new Texture();
        glyphs->CreateFromSurface(s);

        test::UniformFont spec;
        spec.ascent = 18;
        spec.descent = -6;
        spec.lineSpacing = 26;
        spec.glyphWidth = 12;
        spec.glyphHeight = 22;
        spec.advance = 13;
        spec.u1 = 0.2f;
        spec.v1 = 0.3f;
        font = test::MakeUniformFont(glyphs, spec);

        for (int i = 0; i < 40; ++i) {
            TextBox* box = new TextBox(font, TF_CENTER | TF_MIDDLE | TF_MULTILINE);
            box->SetVertexBuffer(buffer);
            box->SetBounds(0, 0, 360, 60);
            box->SetPos(Vector3(float(i % 2) * 384, float(i / 2) * 50, 0));
            box->SetText(L"Score 12,345  AVATAR wave 07!");
            boxes.push_back(box);
        }
        ok = true;
    }
};

Screen& TheScreen() {
    static Screen screen;  // lives to exit with its GL objects
    return screen;
}

// Allocations are counted for our side of the frame only: the software GL
// driver allocates inside the draw calls on its own.
void DrawFrame(Screen& s, Renderer& r, bool count) {
    g_counting = count;
    for (TextBox* box : s.boxes) box->Render(r);
    s.buffer->Reset();
    g_counting = false;
    r.Render();
    g_counting = count;
    r.Clear();
    g_counting = false;
}

void BM_TextScreen(benchmark::State& state) {
    Screen& s = TheScreen();
    if (!s.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    Renderer r(Renderer::kFrameIndices);
    DrawFrame(s, r, false);  // warm: ranges, batches and index buffers exist
    DrawFrame(s, r, false);
    long allocations = 0;
    for (auto _ : state) {
        g_allocations = 0;
        DrawFrame(s, r, true);
        allocations += g_allocations;
    }
    state.counters["allocs/frame"] = benchmark::Counter(double(allocations) / double(state.iterations()));
    state.counters["glyph quads"] = double(s.boxes[0]->GetGlyphQuadCount() * int(s.boxes.size()));
}
BENCHMARK(BM_TextScreen)->Unit(benchmark::kMicrosecond);

void BM_TextLayout(benchmark::State& state) {
    Screen& s = TheScreen();
    if (!s.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        s.boxes[0]->SetText((n++ & 1) ? L"Score 12,345  AVATAR wave 07!" : L"Best 99,999 in a row: great!");
        benchmark::DoNotOptimize(s.boxes[0]->GetLineCount());
    }
}
BENCHMARK(BM_TextLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
