/*
 * Holds the process-wide GL bookkeeping in one static GlState that the functions here read and
 * write. Texture calls compare the wanted name with the recorded one and reach GL only on a
 * difference, so the record must follow every bind and delete. The projection stack, draw
 * statistics and sizes are plain memory; the viewport reaches GL only through
 * ApplyDefaultViewport.
 */
#include "platform/host/gl_state.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "platform/host/gl_cache.h"

namespace host {

namespace {

constexpr int kMaxProjectionDepth = 32;
// Distinct from 0, which means known to be unbound: binding 0 on an unknown unit must still reach
// GL.
constexpr unsigned kUnknown = ~0u;  // a unit whose binding the cache does not know

struct GlState {
    unsigned generation = 1;
    float projection[kMaxProjectionDepth][16];
    int projectionDepth = 1;
    DrawStats stats = {0, 0};
    unsigned boundTextures[kMaxTextureUnits];
    int activeUnit = -1;  // unknown
    int frameWidth = 0;
    int frameHeight = 0;
    int viewport[4] = {0, 0, 0, 0};

    GlState() {
        for (unsigned& bound : boundTextures) bound = kUnknown;
        std::memset(projection, 0, sizeof(projection));
        SetIdentity(projection[0]);
    }
    static void SetIdentity(float* m) {
        std::memset(m, 0, 16 * sizeof(float));
        m[0] = m[5] = m[10] = m[15] = 1.0f;
    }
};

GlState& State() {
    static GlState state;
    return state;
}

}  // namespace

unsigned GlContextGeneration() {
    return State().generation;
}

// The new generation stops older objects from deleting their names in the new context.
void NotifyGlContextLost() {
    ++State().generation;
    InvalidateGlStateCache();
}

void PushProjection() {
    GlState& s = State();
    // A fixed-depth stack: deeper pushes repeat the top entry in place, so
    // pops stay balanced without growing.
    if (s.projectionDepth < kMaxProjectionDepth) {
        std::memcpy(s.projection[s.projectionDepth], s.projection[s.projectionDepth - 1], 16 * sizeof(float));
    }
    // The depth counts past 32 although the storage does not: a push at 32 gives 33, and its pop
    // returns to 32.
    ++s.projectionDepth;
}

void LoadProjection(const float* m) {
    GlState& s = State();
    // Depth 1 maps to entry 0, depth 32 and beyond to entry 31.
    int top = s.projectionDepth < kMaxProjectionDepth ? s.projectionDepth - 1 : kMaxProjectionDepth - 1;
    std::memcpy(s.projection[top], m, 16 * sizeof(float));
}

void PopProjection() {
    GlState& s = State();
    if (s.projectionDepth > 1) --s.projectionDepth;
}

const float* TopProjection() {
    GlState& s = State();
    int top = s.projectionDepth < kMaxProjectionDepth ? s.projectionDepth - 1 : kMaxProjectionDepth - 1;
    return s.projection[top];
}

int ProjectionDepth() {
    return State().projectionDepth;
}

void AddDrawStats(int batches, int vertices) {
    State().stats.batches += batches;
    State().stats.vertices += vertices;
}

DrawStats GetDrawStats() {
    return State().stats;
}

void ResetDrawStats() {
    State().stats = {0, 0};
}

namespace {

void ActivateUnit(int unit) {
    GlState& s = State();
    if (s.activeUnit == unit) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    s.activeUnit = unit;
}

}  // namespace

void BindTexture2D(int unit, unsigned name) {
    if (unit < 0 || unit >= kMaxTextureUnits) return;
    GlState& s = State();
    if (s.boundTextures[unit] == name) return;
    ActivateUnit(unit);
    glBindTexture(GL_TEXTURE_2D, name);
    s.boundTextures[unit] = name;
}

void BindTextureForUpload(unsigned name) {
    // BindTexture2D would return early if unit 0 already held the name, even with unit 3 active,
    // and the upload would then hit unit 3's texture.
    ActivateUnit(0);
    glBindTexture(GL_TEXTURE_2D, name);
    State().boundTextures[0] = name;
}

void DeleteTextureName(unsigned name) {
    if (name == 0) return;
    InvalidateTextureBinding(name);
    glDeleteTextures(1, &name);
}

void InvalidateTextureBinding(unsigned name) {
    GlState& s = State();
    for (unsigned& bound : s.boundTextures) {
        // Zero rather than unknown, because glDeleteTextures itself resets such bindings to 0 in
        // the current context. A stale entry would make BindTexture2D skip a new texture that got
        // the same number.
        if (bound == name) bound = 0;
    }
}

void InvalidateAllTextureBindings() {
    for (unsigned& bound : State().boundTextures) bound = kUnknown;
    State().activeUnit = -1;
}

unsigned BoundTexture2D(int unit) {
    if (unit < 0 || unit >= kMaxTextureUnits) return 0;
    unsigned name = State().boundTextures[unit];
    return name == kUnknown ? 0 : name;
}

void SetFrameSize(int width, int height) {
    State().frameWidth = width;
    State().frameHeight = height;
}

int FrameWidth() {
    return State().frameWidth;
}

int FrameHeight() {
    return State().frameHeight;
}

void SetDefaultViewport(int x, int y, int width, int height) {
    int* v = State().viewport;
    v[0] = x;
    v[1] = y;
    v[2] = width;
    v[3] = height;
}

void GetDefaultViewport(int* x, int* y, int* width, int* height) {
    const int* v = State().viewport;
    if (x != nullptr) *x = v[0];
    if (y != nullptr) *y = v[1];
    if (width != nullptr) *width = v[2];
    if (height != nullptr) *height = v[3];
}

void ApplyDefaultViewport() {
    const int* v = State().viewport;
    SetViewport(v[0], v[1], v[2], v[3]);
}

bool HasGlExtension(const char* name) {
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (list == nullptr || name == nullptr || name[0] == '\0') return false;
    size_t len = std::strlen(name);
    // Accepts whole words only: a name that is merely the beginning of a longer extension name
    // fails the end test, and the search goes on behind it.
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += len) {
        bool startOk = (p == list) || p[-1] == ' ';
        bool endOk = p[len] == ' ' || p[len] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

}  // namespace host
