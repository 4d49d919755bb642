/*
 * Defines the GL functions under their own names, so the program's calls land here, are counted
 * and timed, and then go on to the driver's function, looked up by name. A Call object in each GL
 * wrapper keeps the totals, while the Shadow remembers what earlier calls set, so that a call
 * repeating a held value is marked redundant; it is still passed on. Linking, deleting and
 * changing context drop what the shadow can no longer rely on. Readers take the running totals and
 * subtract two snapshots to get the cost of a span. Counters and shadow are shared without locks,
 * so the figures hold only if GL calls do not overlap between threads.
 */
#include "tests/support/probe/gl_count.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace probe {

namespace {

// Every entry point the layer defines, in one list.
#define PROBE_GL_FUNCTIONS(X)                                                                                       \
    X(glActiveTexture) X(glAttachShader) X(glBindAttribLocation) X(glBindBuffer) X(glBindFramebuffer)               \
    X(glBindRenderbuffer) X(glBindTexture) X(glBlendFunc) X(glBufferData) X(glBufferSubData)                         \
    X(glCheckFramebufferStatus) X(glClear) X(glClearColor) X(glClearDepthf) X(glClearStencil) X(glColorMask)         \
    X(glCompileShader) X(glCreateProgram) X(glCreateShader) X(glCullFace) X(glDeleteBuffers)                         \
    X(glDeleteFramebuffers) X(glDeleteProgram) X(glDeleteRenderbuffers) X(glDeleteShader) X(glDeleteTextures)         \
    X(glDepthFunc) X(glDepthMask) X(glDetachShader) X(glDisable) X(glDisableVertexAttribArray) X(glDrawArrays)        \
    X(glDrawElements) X(glEnable) X(glEnableVertexAttribArray) X(glFinish) X(glFlush) X(glFramebufferRenderbuffer)    \
    X(glFramebufferTexture2D) X(glFrontFace) X(glGenBuffers) X(glGenFramebuffers) X(glGenRenderbuffers)              \
    X(glGenTextures) X(glGetBooleanv) X(glGetError) X(glGetIntegerv) X(glGetProgramInfoLog) X(glGetProgramiv)         \
    X(glGetShaderInfoLog) X(glGetShaderiv) X(glGetString) X(glGetUniformLocation) X(glLinkProgram) X(glPixelStorei)   \
    X(glReadPixels) X(glRenderbufferStorage) X(glScissor) X(glShaderSource) X(glStencilMask) X(glTexImage2D)          \
    X(glTexParameteri) X(glUniform1f) X(glUniform1i) X(glUniform2fv) X(glUniform3fv) X(glUniform4fv)                 \
    X(glUniformMatrix3fv) X(glUniformMatrix4fv) X(glUseProgram) X(glVertexAttribPointer) X(glViewport)

// The list expands to one F_ constant per function, numbered from 0 in list order, so F_COUNT is
// the number of functions. These constants index kNames, g_calls and g_redundant. A wrapper whose
// name is not in the list does not compile, because it uses its F_ constant.
enum Function {
#define PROBE_ENUM(name) F_##name,
    PROBE_GL_FUNCTIONS(PROBE_ENUM)
#undef PROBE_ENUM
        F_COUNT
};

// Built from the same list as the enum, so a name and its index cannot drift apart.
const char* const kNames[F_COUNT] = {
#define PROBE_NAME(name) #name,
    PROBE_GL_FUNCTIONS(PROBE_NAME)
#undef PROBE_NAME
};

// Running sums since the program started. Nothing here sets them back, so a span is measured by
// copying them before and after it.
GlCounts g_totals;
long g_calls[F_COUNT];
long g_redundant[F_COUNT];
// Depth of wrappers this thread is in, 0 outside them. A count and not a flag, so that if a driver
// function comes back through another wrapper, leaving the inner one does not end the outer one.
thread_local int t_inside = 0;

// The driver's own entry point. The program defines every GL function the
// game calls, so the linker may have dropped the GL library as not needed:
// it is then opened here.
void* Resolve(const char* name) {
    // RTLD_NEXT searches only the objects loaded after this one. A plain lookup could find the
    // wrapper defined in this file, which would then call itself without end.
    void* fn = dlsym(RTLD_NEXT, name);
    if (fn == nullptr) {
        // Being static, the open is tried once, on the first name that needs it, and its result is
        // kept even when it is null. The handle is never closed, because the function pointers
        // taken from it stay in use.
        static void* library = dlopen("libGLESv2.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (library != nullptr) fn = dlsym(library, name);
    }
    if (fn == nullptr) {
        std::fprintf(stderr, "gl_count: the driver has no %s\n", name);
        // A wrapper has nothing to forward to without the driver's function, so the program stops
        // here with the name printed and does not call a null pointer.
        std::abort();
    }
    return fn;
}

double Now() {
    using namespace std::chrono;
    // The steady clock never runs backwards, so a difference of two readings cannot be negative
    // when the system time is changed.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// One call: counted on entry, timed until it returns.
class Call {
public:
    // A start of -1 marks an untimed call, which the destructor tests for. For timed calls the
    // clock starts before the wrapper looks up the driver function and compares with the shadow,
    // so that small overhead is part of the measured seconds.
    Call(Function f, GlKind kind, bool timed = true) : f_(f), kind_(kind), start_(timed ? Now() : -1.0) {
        ++t_inside;
        ++g_totals.calls;
        ++g_totals.kind[kind];
        ++g_calls[f];
    }
    ~Call() {
        // Runs when the wrapper returns, after the driver's function has finished, also in
        // wrappers that return its result directly.
        if (start_ >= 0.0) g_totals.seconds += Now() - start_;
        --t_inside;
    }
    // Adds to the redundant counts only; the call itself was already counted by the constructor.
    // The kind decides which total grows: uniforms have their own, other calls go to the state
    // total.
    void Redundant(bool redundant) {
        if (!redundant) return;
        ++g_redundant[f_];
        if (kind_ == GL_KIND_UNIFORM)
            ++g_totals.redundantUniform;
        else
            ++g_totals.redundantState;
    }

private:
    Function f_;
    GlKind kind_;
    double start_;
};

// What the context holds, as far as the calls seen tell. A context starts
// with GL's documented defaults.
struct Shadow {
    // Size of the tracked range, not a GL limit. Units and attributes beyond it are still passed
    // to the driver, but are not remembered and so never count as redundant.
    static constexpr int kUnits = 32;
    static constexpr int kAttribs = 16;

    struct Pointer {
        // False until the attribute's first pointer call in this context. The other fields mean
        // nothing before that, and the first call is not redundant whatever its values.
        bool set;
        GLint size;
        GLenum type;
        GLboolean normalized;
        GLsizei stride;
        const void* offset;
        // GL ties an attribute to the array buffer bound at the time of glVertexAttribPointer. The
        // same offset with another buffer bound is therefore a real change, and the buffer has to
        // be part of the comparison.
        GLuint buffer;
    };
    struct Uniform {
        int count;  // floats or ints held
        // Large enough for a 4x4 matrix: 16 values of 4 bytes. Ints and floats are both kept as
        // raw bytes.
        unsigned char bytes[16 * 4];
    };

    bool blend, cull, depthTest, scissor, stencilTest, dither;
    GLenum blendSource, blendDestination;
    GLboolean depthMask;
    GLenum depthFunc, frontFace, cullFace;
    GLboolean colorMask[4];
    GLuint stencilMask;
    GLfloat clearColor[4];
    GLfloat clearDepth;
    GLint clearStencil;
    GLint viewport[4];
    // GL takes the first viewport and scissor box from the size of the surface, which is not known
    // here. Until the first call sets them, the flag keeps the array's contents from being
    // compared as if they were real.
    bool viewportKnown;
    GLint scissorBox[4];
    bool scissorKnown;
    GLint packAlignment, unpackAlignment;
    GLuint program;
    GLenum activeTexture;
    // One binding per texture unit; activeTexture selects which one a bind changes.
    GLuint texture2D[kUnits];
    GLuint arrayBuffer, elementBuffer, framebuffer, renderbuffer;
    bool attribEnabled[kAttribs];
    Pointer pointers[kAttribs];
    // Keyed by program and location, because GL keeps uniform values in the program. Switching
    // from program 3 to 4 and back leaves the values of 3 valid.
    std::map<std::pair<GLuint, GLint>, Uniform> uniforms;

    void Reset() {
        blend = cull = depthTest = scissor = stencilTest = false;
        // Dithering is the one capability tracked here that GL starts with switched on.
        dither = true;
        blendSource = GL_ONE;
        blendDestination = GL_ZERO;
        depthMask = GL_TRUE;
        depthFunc = GL_LESS;
        frontFace = GL_CCW;
        cullFace = GL_BACK;
        for (GLboolean& m : colorMask) m = GL_TRUE;
        stencilMask = ~0u;
        for (GLfloat& c : clearColor) c = 0.0f;
        clearDepth = 1.0f;
        clearStencil = 0;
        // The arrays keep their old numbers; clearing the flags is enough, since SetFour reports
        // no match while they are false.
        viewportKnown = scissorKnown = false;
        packAlignment = unpackAlignment = 4;
        program = 0;
        activeTexture = GL_TEXTURE0;
        for (GLuint& t : texture2D) t = 0;
        arrayBuffer = elementBuffer = framebuffer = renderbuffer = 0;
        for (bool& e : attribEnabled) e = false;
        for (Pointer& p : pointers) p.set = false;
        uniforms.clear();
    }

    // Finds the flag held for a capability. Null means it is not tracked, and the caller then
    // reports the call as not redundant.
    bool* Capability(GLenum cap) {
        switch (cap) {
            case GL_BLEND: return &blend;
            case GL_CULL_FACE: return &cull;
            case GL_DEPTH_TEST: return &depthTest;
            case GL_SCISSOR_TEST: return &scissor;
            case GL_STENCIL_TEST: return &stencilTest;
            case GL_DITHER: return &dither;
            default: return nullptr;
        }
    }
    GLuint* Buffer(GLenum target) {
        if (target == GL_ARRAY_BUFFER) return &arrayBuffer;
        if (target == GL_ELEMENT_ARRAY_BUFFER) return &elementBuffer;
        return nullptr;
    }
    GLuint* BoundTexture() {
        // The subtraction is unsigned, so a value below GL_TEXTURE0 wraps to a huge number and
        // fails the range test below, just as one that is too high does. GL_TEXTURE3 gives index
        // 3.
        unsigned unit = activeTexture - GL_TEXTURE0;
        return unit < kUnits ? &texture2D[unit] : nullptr;
    }
    // True when the program already holds these bytes at location; stores them.
    bool SetUniform(GLint location, const void* data, int count) {
        // GL ignores location -1, so nothing is stored for it. The wrappers pass a count of 0 for
        // arrays and transposed matrices, which are not compared.
        if (location < 0 || count <= 0 || count > 16) return false;
        // A missing entry is created zeroed, with a count of 0. As the count tested here is at
        // least 1, the first upload to a location is never redundant, even when it uploads zeros.
        Uniform& u = uniforms[std::make_pair(program, location)];
        size_t size = size_t(count) * 4;
        // The count is compared first, so bytes left from a longer value cannot take part. The
        // bytes are compared as bits: 0.0 and -0.0 count as different.
        bool same = u.count == count && std::memcmp(u.bytes, data, size) == 0;
        u.count = count;
        std::memcpy(u.bytes, data, size);
        return same;
    }
    void ForgetProgram(GLuint name) {
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
        // steps forward only when it keeps an entry.
        for (auto it = uniforms.begin(); it != uniforms.end();) {
            if (it->first.first == name)
                it = uniforms.erase(it);
            else
                ++it;
        }
    }
};

Shadow& State() {
    // Created on the first use and never deleted, so GL calls made while other static objects are
    // being destroyed still find it.
    static Shadow* shadow = [] {
        Shadow* s = new Shadow();
        s->Reset();
        return s;
    }();
    return *shadow;
}

template <typename T>
bool Change(T& held, T value) {
    // Mind the sense of the result: true means nothing changed, which is what Redundant expects.
    // Holding 5, a call with 5 returns true; a call with 7 returns false and leaves 7 held.
    bool same = held == value;
    held = value;
    return same;
}

}  // namespace

// Refers to the live totals, which go on growing. Copy the result to keep a snapshot.
const GlCounts& GlTotals() { return g_totals; }

// Subtracts field by field, so a counter added to GlCounts needs a line here too. The later
// snapshot comes first; swapped arguments give negative figures.
GlCounts Difference(const GlCounts& later, const GlCounts& earlier) {
    GlCounts d;
    d.calls = later.calls - earlier.calls;
    for (int k = 0; k < GL_KIND_COUNT; ++k) d.kind[k] = later.kind[k] - earlier.kind[k];
    d.redundantState = later.redundantState - earlier.redundantState;
    d.redundantUniform = later.redundantUniform - earlier.redundantUniform;
    d.seconds = later.seconds - earlier.seconds;
    return d;
}

int GlFunctionCount() { return F_COUNT; }
// An index outside the list gives an empty name here and 0 from the two functions below, so a
// caller's wrong index never reaches the arrays.
const char* GlFunctionName(int index) { return index >= 0 && index < F_COUNT ? kNames[index] : ""; }
long GlFunctionCalls(int index) { return index >= 0 && index < F_COUNT ? g_calls[index] : 0; }
long GlFunctionRedundant(int index) { return index >= 0 && index < F_COUNT ? g_redundant[index] : 0; }
int InsideGl() { return t_inside; }

}  // namespace probe

using probe::Call;
using probe::Change;
using probe::State;

// The static belongs to the wrapper the macro expands in, so each wrapper looks its function up
// once, on its first call. A function the driver lacks therefore stops the program only when it is
// first used.
#define PROBE_REAL(ret, name, params)                    \
    using Fn = ret(GL_APIENTRY*) params;                 \
    static Fn real = reinterpret_cast<Fn>(probe::Resolve(#name))

// A call passed straight on.
#define PROBE_PASS(kind, ret, name, params, args)                     \
    extern "C" ret GL_APIENTRY name params {                          \
        probe::Call call(probe::F_##name, probe::kind);               \
        PROBE_REAL(ret, name, params);                                \
        return real args;                                             \
    }

// A state call: redundant is evaluated against the shadow (which it updates).
#define PROBE_STATE(name, params, args, redundant)                    \
    extern "C" void GL_APIENTRY name params {                         \
        probe::Call call(probe::F_##name, probe::GL_KIND_STATE);      \
        PROBE_REAL(void, name, params);                               \
        call.Redundant(redundant);                                    \
        real args;                                                    \
    }

// The body uses the name location, so every parameter list given to this macro must call its
// location exactly that. The count is in 4-byte values, not in vectors: a single vec3 passes 3.
#define PROBE_UNIFORM(name, params, args, data, count)                \
    extern "C" void GL_APIENTRY name params {                         \
        probe::Call call(probe::F_##name, probe::GL_KIND_UNIFORM);    \
        PROBE_REAL(void, name, params);                               \
        call.Redundant(State().SetUniform(location, data, count));    \
        real args;                                                    \
    }

namespace {

bool SetCapability(GLenum cap, bool on) {
    bool* held = State().Capability(cap);
    // The null test must come first: an untracked capability has no flag to change.
    return held != nullptr && Change(*held, on);
}

bool SetAttribArray(GLuint index, bool on) {
    // The range test guards the array access to its right, so a high index is neither read nor
    // written.
    return index < unsigned(probe::Shadow::kAttribs) && Change(State().attribEnabled[index], on);
}

bool SetPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* offset) {
    if (index >= unsigned(probe::Shadow::kAttribs)) return false;
    probe::Shadow::Pointer& p = State().pointers[index];
    // The buffer comes from the shadow's current array binding, so the glBindBuffer wrapper has to
    // keep that up to date for this comparison to be right.
    probe::Shadow::Pointer next = {true, size, type, normalized, stride, offset, State().arrayBuffer};
    // Every field has to match. With the same layout and offset but buffer 8 bound where 7 was
    // before, the call is not redundant.
    bool same = p.set && p.size == size && p.type == type && p.normalized == normalized && p.stride == stride &&
                p.offset == offset && p.buffer == next.buffer;
    p = next;
    return same;
}

// Four values set together (a mask, a colour, a rectangle).
template <typename T>
bool ChangeFour(T* held, T a, T b, T c, T d) {
    const T next[4] = {a, b, c, d};
    // Compares the four values as bytes, so for colours 0.0 and -0.0 differ.
    bool same = std::memcmp(held, next, sizeof(next)) == 0;
    std::memcpy(held, next, sizeof(next));
    return same;
}

bool SetFour(GLint* held, bool* known, GLint a, GLint b, GLint c, GLint d) {
    // ChangeFour has to stand on the left of &&, or an unknown box would skip it and the values
    // would never be stored. After a reset, a first viewport of 0, 0, 640, 480 returns false and
    // becomes known; the same call again returns true.
    bool same = ChangeFour(held, a, b, c, d) && *known;
    *known = true;
    return same;
}

bool SetPixelStore(GLenum pname, GLint value) {
    if (pname == GL_PACK_ALIGNMENT) return Change(State().packAlignment, value);
    if (pname == GL_UNPACK_ALIGNMENT) return Change(State().unpackAlignment, value);
    return false;
}


bool SetBlendFunc(GLenum s, GLenum d) {
    // Both factors are compared before either is stored. The call is redundant only if both match,
    // so changing just the destination counts as a real change.
    bool same = State().blendSource == s && State().blendDestination == d;
    State().blendSource = s;
    State().blendDestination = d;
    return same;
}

bool BindBuffer(GLenum target, GLuint name) {
    GLuint* held = State().Buffer(target);
    // Targets other than the array and element buffers have no slot and are never redundant.
    return held != nullptr && Change(*held, name);
}

bool BindTexture(GLenum target, GLuint name) {
    // Only 2D textures are tracked, on the active unit. With GL_TEXTURE1 active, binding texture 7
    // fills slot 1; binding 7 again after switching to unit 0 is a real change, because slot 0 is
    // separate.
    GLuint* held = target == GL_TEXTURE_2D ? State().BoundTexture() : nullptr;
    return held != nullptr && Change(*held, name);
}

void ForgetBuffers(GLsizei n, const GLuint* names) {
    for (GLsizei i = 0; i < n && names != nullptr; ++i) {
        // GL sets a deleted buffer's binding back to 0 and may hand its name out again. If 5
        // stayed held after its deletion, binding a new buffer also named 5 would wrongly count as
        // redundant.
        if (State().arrayBuffer == names[i]) State().arrayBuffer = 0;
        if (State().elementBuffer == names[i]) State().elementBuffer = 0;
    }
}

void ForgetTextures(GLsizei n, const GLuint* names) {
    // A texture can be bound to several units at once, so every slot is searched for each name,
    // not only the active one.
    for (GLsizei i = 0; i < n && names != nullptr; ++i)
        for (GLuint& t : State().texture2D)
            if (t == names[i]) t = 0;
}

void ForgetFramebuffers(GLsizei n, const GLuint* names) {
    // Deleting the bound framebuffer puts the default one, 0, back in its place.
    for (GLsizei i = 0; i < n && names != nullptr; ++i)
        if (State().framebuffer == names[i]) State().framebuffer = 0;
}

}  // namespace

// State.
PROBE_STATE(glEnable, (GLenum cap), (cap), SetCapability(cap, true))
PROBE_STATE(glDisable, (GLenum cap), (cap), SetCapability(cap, false))
PROBE_STATE(glBlendFunc, (GLenum s, GLenum d), (s, d), SetBlendFunc(s, d))
PROBE_STATE(glDepthMask, (GLboolean flag), (flag), Change(State().depthMask, flag))
PROBE_STATE(glDepthFunc, (GLenum func), (func), Change(State().depthFunc, func))
PROBE_STATE(glFrontFace, (GLenum mode), (mode), Change(State().frontFace, mode))
PROBE_STATE(glCullFace, (GLenum mode), (mode), Change(State().cullFace, mode))
PROBE_STATE(glColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a),
            ChangeFour(State().colorMask, r, g, b, a))
PROBE_STATE(glStencilMask, (GLuint mask), (mask), Change(State().stencilMask, mask))
PROBE_STATE(glClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a),
            ChangeFour(State().clearColor, r, g, b, a))
PROBE_STATE(glClearDepthf, (GLfloat d), (d), Change(State().clearDepth, d))
PROBE_STATE(glClearStencil, (GLint s), (s), Change(State().clearStencil, s))
PROBE_STATE(glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h),
            SetFour(State().viewport, &State().viewportKnown, x, y, w, h))
PROBE_STATE(glScissor, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h),
            SetFour(State().scissorBox, &State().scissorKnown, x, y, w, h))
PROBE_STATE(glPixelStorei, (GLenum pname, GLint param), (pname, param), SetPixelStore(pname, param))
PROBE_STATE(glUseProgram, (GLuint program), (program), Change(State().program, program))
PROBE_STATE(glActiveTexture, (GLenum unit), (unit), Change(State().activeTexture, unit))
PROBE_STATE(glBindTexture, (GLenum target, GLuint name), (target, name), BindTexture(target, name))
PROBE_STATE(glBindBuffer, (GLenum target, GLuint name), (target, name), BindBuffer(target, name))
PROBE_STATE(glBindFramebuffer, (GLenum target, GLuint name), (target, name), Change(State().framebuffer, name))
PROBE_STATE(glBindRenderbuffer, (GLenum target, GLuint name), (target, name), Change(State().renderbuffer, name))
PROBE_STATE(glEnableVertexAttribArray, (GLuint index), (index), SetAttribArray(index, true))
PROBE_STATE(glDisableVertexAttribArray, (GLuint index), (index), SetAttribArray(index, false))
PROBE_STATE(glVertexAttribPointer,
            (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* offset),
            (index, size, type, normalized, stride, offset), SetPointer(index, size, type, normalized, stride, offset))

// Uniforms of the current program.
PROBE_UNIFORM(glUniform1i, (GLint location, GLint v), (location, v), &v, 1)
PROBE_UNIFORM(glUniform1f, (GLint location, GLfloat v), (location, v), &v, 1)
PROBE_UNIFORM(glUniform2fv, (GLint location, GLsizei count, const GLfloat* v), (location, count, v), v,
              count == 1 ? 2 : 0)
PROBE_UNIFORM(glUniform3fv, (GLint location, GLsizei count, const GLfloat* v), (location, count, v), v,
              count == 1 ? 3 : 0)
PROBE_UNIFORM(glUniform4fv, (GLint location, GLsizei count, const GLfloat* v), (location, count, v), v,
              count == 1 ? 4 : 0)
PROBE_UNIFORM(glUniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* v),
              (location, count, transpose, v), v, count == 1 && !transpose ? 9 : 0)
PROBE_UNIFORM(glUniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* v),
              (location, count, transpose, v), v, count == 1 && !transpose ? 16 : 0)

// Draws.
PROBE_PASS(GL_KIND_DRAW, void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
PROBE_PASS(GL_KIND_DRAW, void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),
           (mode, count, type, indices))

// Uploads.
PROBE_PASS(GL_KIND_UPLOAD, void, glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),
           (target, size, data, usage))
PROBE_PASS(GL_KIND_UPLOAD, void, glBufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),
           (target, offset, size, data))
PROBE_PASS(GL_KIND_UPLOAD, void, glTexImage2D,
           (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
            GLenum format, GLenum type, const void* pixels),
           (target, level, internalformat, width, height, border, format, type, pixels))
PROBE_PASS(GL_KIND_UPLOAD, void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
PROBE_PASS(GL_KIND_UPLOAD, void, glRenderbufferStorage,
           (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),
           (target, internalformat, width, height))

// Queries.
PROBE_PASS(GL_KIND_QUERY, void, glGetBooleanv, (GLenum pname, GLboolean* data), (pname, data))
PROBE_PASS(GL_KIND_QUERY, void, glGetIntegerv, (GLenum pname, GLint* data), (pname, data))
PROBE_PASS(GL_KIND_QUERY, GLenum, glGetError, (), ())
PROBE_PASS(GL_KIND_QUERY, const GLubyte*, glGetString, (GLenum name), (name))
PROBE_PASS(GL_KIND_QUERY, GLint, glGetUniformLocation, (GLuint program, const GLchar* name), (program, name))
PROBE_PASS(GL_KIND_QUERY, void, glGetProgramiv, (GLuint program, GLenum pname, GLint* params), (program, pname, params))
PROBE_PASS(GL_KIND_QUERY, void, glGetShaderiv, (GLuint shader, GLenum pname, GLint* params), (shader, pname, params))
PROBE_PASS(GL_KIND_QUERY, void, glGetProgramInfoLog, (GLuint program, GLsizei size, GLsizei* length, GLchar* log),
           (program, size, length, log))
PROBE_PASS(GL_KIND_QUERY, void, glGetShaderInfoLog, (GLuint shader, GLsizei size, GLsizei* length, GLchar* log),
           (shader, size, length, log))
PROBE_PASS(GL_KIND_QUERY, GLenum, glCheckFramebufferStatus, (GLenum target), (target))

// Everything else.
PROBE_PASS(GL_KIND_OTHER, void, glClear, (GLbitfield mask), (mask))
PROBE_PASS(GL_KIND_OTHER, void, glFlush, (), ())
PROBE_PASS(GL_KIND_OTHER, void, glReadPixels,
           (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),
           (x, y, width, height, format, type, pixels))
PROBE_PASS(GL_KIND_OTHER, void, glAttachShader, (GLuint program, GLuint shader), (program, shader))
PROBE_PASS(GL_KIND_OTHER, void, glDetachShader, (GLuint program, GLuint shader), (program, shader))
PROBE_PASS(GL_KIND_OTHER, void, glBindAttribLocation, (GLuint program, GLuint index, const GLchar* name),
           (program, index, name))
PROBE_PASS(GL_KIND_OTHER, void, glCompileShader, (GLuint shader), (shader))
PROBE_PASS(GL_KIND_OTHER, GLuint, glCreateProgram, (), ())
PROBE_PASS(GL_KIND_OTHER, GLuint, glCreateShader, (GLenum type), (type))
PROBE_PASS(GL_KIND_OTHER, void, glDeleteShader, (GLuint shader), (shader))
PROBE_PASS(GL_KIND_OTHER, void, glShaderSource,
           (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),
           (shader, count, string, length))
PROBE_PASS(GL_KIND_OTHER, void, glGenBuffers, (GLsizei n, GLuint* names), (n, names))
PROBE_PASS(GL_KIND_OTHER, void, glGenTextures, (GLsizei n, GLuint* names), (n, names))
PROBE_PASS(GL_KIND_OTHER, void, glGenFramebuffers, (GLsizei n, GLuint* names), (n, names))
PROBE_PASS(GL_KIND_OTHER, void, glGenRenderbuffers, (GLsizei n, GLuint* names), (n, names))
PROBE_PASS(GL_KIND_OTHER, void, glDeleteRenderbuffers, (GLsizei n, const GLuint* names), (n, names))
PROBE_PASS(GL_KIND_OTHER, void, glFramebufferRenderbuffer,
           (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),
           (target, attachment, renderbuffertarget, renderbuffer))
PROBE_PASS(GL_KIND_OTHER, void, glFramebufferTexture2D,
           (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),
           (target, attachment, textarget, texture, level))

// Calls that also change what the shadow knows.
extern "C" void GL_APIENTRY glFinish() {
    // With timed false only the clock is skipped; the call still counts in the totals and under
    // its own name.
    probe::Call call(probe::F_glFinish, probe::GL_KIND_OTHER, false);  // a wait, not work
    PROBE_REAL(void, glFinish, ());
    real();
}

extern "C" void GL_APIENTRY glLinkProgram(GLuint program) {
    probe::Call call(probe::F_glLinkProgram, probe::GL_KIND_OTHER);
    PROBE_REAL(void, glLinkProgram, (GLuint));
    // The entries are removed, not set to zero, so the first upload after linking counts as new
    // whatever its value. Locations may also change with a new link, which makes the old keys
    // meaningless.
    State().ForgetProgram(program);  // linking sets every uniform to 0
    real(program);
}

extern "C" void GL_APIENTRY glDeleteProgram(GLuint program) {
    probe::Call call(probe::F_glDeleteProgram, probe::GL_KIND_OTHER);
    PROBE_REAL(void, glDeleteProgram, (GLuint));
    // The name can be given to a later program, which must not inherit these values. The held
    // current program is left alone, since GL keeps a deleted program in use until another one
    // replaces it.
    State().ForgetProgram(program);
    real(program);
}

extern "C" void GL_APIENTRY glDeleteBuffers(GLsizei n, const GLuint* names) {
    probe::Call call(probe::F_glDeleteBuffers, probe::GL_KIND_OTHER);
    PROBE_REAL(void, glDeleteBuffers, (GLsizei, const GLuint*));
    // Done here and not in a state wrapper: the deletion counts as other work, yet it changes
    // bindings that later glBindBuffer calls are compared with.
    ForgetBuffers(n, names);
    real(n, names);
}

extern "C" void GL_APIENTRY glDeleteTextures(GLsizei n, const GLuint* names) {
    probe::Call call(probe::F_glDeleteTextures, probe::GL_KIND_OTHER);
    PROBE_REAL(void, glDeleteTextures, (GLsizei, const GLuint*));
    // Names that are not bound on a tracked unit change nothing in the shadow.
    ForgetTextures(n, names);
    real(n, names);
}

extern "C" void GL_APIENTRY glDeleteFramebuffers(GLsizei n, const GLuint* names) {
    probe::Call call(probe::F_glDeleteFramebuffers, probe::GL_KIND_OTHER);
    PROBE_REAL(void, glDeleteFramebuffers, (GLsizei, const GLuint*));
    // Without this, binding a new framebuffer that got the old name would look like a repeat.
    ForgetFramebuffers(n, names);
    real(n, names);
}

// A context made current for the first time holds GL's defaults.
extern "C" EGLBoolean eglMakeCurrent(EGLDisplay display, EGLSurface draw, EGLSurface read, EGLContext context) {
    using Fn = EGLBoolean (*)(EGLDisplay, EGLSurface, EGLSurface, EGLContext);
    static Fn real = reinterpret_cast<Fn>(probe::Resolve("eglMakeCurrent"));
    static EGLContext current = EGL_NO_CONTEXT;
    // There is no Call object here, so the depth is kept by hand and this function stays out of
    // the GL counts and times. A return added before the matching decrement would leave the thread
    // marked as inside GL.
    ++probe::t_inside;
    EGLBoolean ok = real(display, draw, read, context);
    // Making the same context current again keeps the shadow, since the context keeps its state. A
    // failed call changes neither the remembered context nor the shadow.
    if (ok && context != current) {
        current = context;
        State().Reset();
    }
    --probe::t_inside;
    return ok;
}
