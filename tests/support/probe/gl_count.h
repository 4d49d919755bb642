// A counting layer over OpenGL ES 2, linked into the programs that measure
// the game (bench_game, the whole-run tests). It defines the GL entry points
// the game calls, so every call from the game's code lands here first; each
// is counted, timed and passed on to the driver. A shadow of the context's
// state, kept from the calls seen since the context became current, tells
// which state calls set what was already set (the redundant ones).
// Frame thread only, like the game's GL calls.
#pragma once

namespace probe {

enum GlKind {
    GL_KIND_DRAW,     // glDrawElements, glDrawArrays
    GL_KIND_STATE,    // enables, binds, blend/depth/cull/masks, attribute arrays and pointers
    GL_KIND_UNIFORM,  // glUniform*
    GL_KIND_UPLOAD,   // buffer and texture data and parameters
    GL_KIND_QUERY,    // glGet*, glIsEnabled, uniform and attribute look-ups
    GL_KIND_OTHER,    // clears, finish, read-back, object and shader life
    GL_KIND_COUNT
};

struct GlCounts {
    long calls = 0;  // every GL call
    long kind[GL_KIND_COUNT] = {};
    long redundantState = 0;    // state calls that changed nothing
    long redundantUniform = 0;  // uniform values the program already had
    double seconds = 0.0;       // wall time inside the driver (glFinish not counted)
};

// Running totals since the program started.
const GlCounts& GlTotals();
GlCounts Difference(const GlCounts& later, const GlCounts& earlier);

// Per entry point, for a report: name, calls and redundant calls so far.
int GlFunctionCount();
const char* GlFunctionName(int index);
long GlFunctionCalls(int index);
long GlFunctionRedundant(int index);

// Non-zero while the calling thread is inside a GL call (the heap counter
// leaves the driver's own allocations out of the game's).
int InsideGl();

}  // namespace probe
