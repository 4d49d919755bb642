// Process-wide GL state of the host: the context generation, the projection
// matrix stack, draw statistics, the per-unit texture binding and the frame
// size of the view. Frame thread only.
#pragma once

namespace host {

// Bumped whenever the GL context is lost or rebuilt. Objects remember the
// generation they were made in and never delete a name of an older context:
// after a rebuild the same number may already name a new object.
unsigned GlContextGeneration();
// Call after the context was destroyed or rebuilt (before the game hears
// "event_renderer_recreated"). Also forgets the texture bindings and the
// whole state cache (gl_cache.h).
void NotifyGlContextLost();

// Projection matrix stack: 16 floats, row-vector convention (translation in
// the fourth row), identity at the bottom. Popping the last entry is ignored.
void PushProjection();
void LoadProjection(const float* m);
void PopProjection();
const float* TopProjection();
int ProjectionDepth();

// Draw statistics of the host renderer.
struct DrawStats {
    int batches;
    int vertices;
};
void AddDrawStats(int batches, int vertices);
DrawStats GetDrawStats();
void ResetDrawStats();

// Cached 2D texture binding per unit (0..kMaxTextureUnits-1), and the active
// unit. Binding selects the unit with glActiveTexture only when the cached
// name differs and another unit is active. Eight units: what OpenGL ES 2
// guarantees a fragment shader.
constexpr int kMaxTextureUnits = 8;
void BindTexture2D(int unit, unsigned name);
// Binds name on unit 0 for uploads and parameter changes, whatever the cache
// says (the active unit may be another one).
void BindTextureForUpload(unsigned name);
// Deletes a GL texture name of the current context and forgets it in the
// per-unit binding. Zero is ignored.
void DeleteTextureName(unsigned name);
// Forget every unit holding name (called when the name is deleted).
void InvalidateTextureBinding(unsigned name);
// Every unit and the active unit unknown: the next binding reaches GL.
void InvalidateAllTextureBindings();
// 0 when none or unknown.
unsigned BoundTexture2D(int unit);

// Frame size of the host view in pixels (the window or headless frame).
void SetFrameSize(int width, int height);
int FrameWidth();
int FrameHeight();

// The default viewport, set before each frame and restored after
// render-to-texture.
void SetDefaultViewport(int x, int y, int width, int height);
void GetDefaultViewport(int* x, int* y, int* width, int* height);
void ApplyDefaultViewport();

// True when the current context lists the GL extension.
bool HasGlExtension(const char* name);

}  // namespace host
