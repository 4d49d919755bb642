/*
 * Shadows part of the GL state so that a setter calls GL only when its value differs from the last
 * one sent or the cache does not know it. One static Cache holds it all, and it is right only
 * while changes to that state go through these functions; code that calls GL directly must be
 * followed by InvalidateGlStateCache. After that call each setter sends its value again. Deleted
 * programs and buffers have to be reported through the Forget functions, since GL can hand out
 * their names anew.
 */
#include "platform/host/gl_cache.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "platform/host/gl_state.h"

namespace host {

namespace {

// A value and whether the cache knows it.
template <typename T>
struct Held {
    T value;
    bool known;

    // True when GL must hear of value.
    bool Set(const T& v) {
        if (known && value == v) return false;
        value = v;
        known = true;
        return true;
    }
};

struct Four {
    int v[4];
    bool operator==(const Four& o) const { return std::memcmp(v, o.v, sizeof(v)) == 0; }
};

struct FourF {
    float v[4];
    // Compares bits, not numbers: 0.0 and -0.0 count as different and cost one extra GL call,
    // while a NaN matches the same NaN.
    bool operator==(const FourF& o) const { return std::memcmp(v, o.v, sizeof(v)) == 0; }
};

// The buffer is part of the key, since the same layout over another buffer still needs a new
// glVertexAttribPointer call.
struct Pointer {
    unsigned buffer;
    int components;
    unsigned type;
    bool normalized;
    int stride;
    int offset;
    bool operator==(const Pointer& o) const {
        return buffer == o.buffer && components == o.components && type == o.type && normalized == o.normalized &&
               stride == o.stride && offset == o.offset;
    }
};

enum Capability { CAP_BLEND, CAP_CULL, CAP_DEPTH, CAP_SCISSOR, CAP_STENCIL, CAP_COUNT };

struct Cache {
    Held<unsigned> program;
    Held<bool> capabilities[CAP_COUNT];
    Held<unsigned> blendSource, blendDestination;
    Held<bool> depthMask;
    Held<unsigned> depthFunc, frontFace, cullFace;
    Held<unsigned> colorMask;  // bits r, g, b, a
    Held<unsigned> stencilMask;
    Held<FourF> clearColor;
    Held<float> clearDepth;
    Held<int> clearStencil;
    Held<Four> viewport;
    Held<unsigned> framebuffer, arrayBuffer, elementBuffer;
    Held<unsigned> attribArrays;  // enabled slots
    Held<Pointer> pointers[kMaxAttribSlots];
};

Cache& TheCache() {
    static Cache cache;  // zero: nothing known
    return cache;
}

int CapabilityIndex(unsigned capability) {
    switch (capability) {
        case GL_BLEND: return CAP_BLEND;
        case GL_CULL_FACE: return CAP_CULL;
        case GL_DEPTH_TEST: return CAP_DEPTH;
        case GL_SCISSOR_TEST: return CAP_SCISSOR;
        case GL_STENCIL_TEST: return CAP_STENCIL;
        default: return -1;
    }
}

}  // namespace

void InvalidateGlStateCache() {
    // Zeroed bytes turn each known flag to false. This works only while Cache holds plain data, so
    // a member that owns memory must not be added.
    std::memset(static_cast<void*>(&TheCache()), 0, sizeof(Cache));
    InvalidateAllTextureBindings();
}

void UseProgram(unsigned program) {
    if (TheCache().program.Set(program)) glUseProgram(program);
}

bool CurrentProgram(unsigned* program) {
    const Held<unsigned>& p = TheCache().program;
    // The output is written only when the cache knows the value, so a caller has to check the
    // result before using it.
    if (p.known && program != nullptr) *program = p.value;
    return p.known;
}

void ForgetProgram(unsigned program) {
    Held<unsigned>& p = TheCache().program;
    // Otherwise a new program given the same name could look current, and UseProgram would skip
    // it.
    if (p.value == program) p.known = false;
}

void SetCapability(unsigned capability, bool enabled) {
    int i = CapabilityIndex(capability);
    // A capability outside the table has index -1 and goes to GL on each call, uncached.
    if (i >= 0 && !TheCache().capabilities[i].Set(enabled)) return;
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

void SetBlendFunc(unsigned source, unsigned destination) {
    Cache& c = TheCache();
    // Both halves are stored whatever the first answers.
    bool changed = c.blendSource.Set(source);
    changed = c.blendDestination.Set(destination) || changed;
    if (changed) glBlendFunc(source, destination);
}

void SetDepthMask(bool write) {
    if (TheCache().depthMask.Set(write)) glDepthMask(write ? GL_TRUE : GL_FALSE);
}

bool GetDepthMask() {
    Held<bool>& m = TheCache().depthMask;
    // Asks GL only while the mask is unknown, then keeps the answer, so a following SetDepthMask
    // with the same value sends nothing.
    if (!m.known) {
        GLboolean held = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &held);
        m.Set(held == GL_TRUE);
    }
    return m.value;
}

void SetDepthFunc(unsigned func) {
    if (TheCache().depthFunc.Set(func)) glDepthFunc(func);
}

void SetFrontFace(unsigned mode) {
    if (TheCache().frontFace.Set(mode)) glFrontFace(mode);
}

void SetCullFace(unsigned mode) {
    if (TheCache().cullFace.Set(mode)) glCullFace(mode);
}

void SetColorMask(bool red, bool green, bool blue, bool alpha) {
    // Packed so that one comparison covers four channels: red and alpha alone give 1 + 8 = 9.
    unsigned bits = (red ? 1u : 0u) | (green ? 2u : 0u) | (blue ? 4u : 0u) | (alpha ? 8u : 0u);
    if (TheCache().colorMask.Set(bits)) glColorMask(red, green, blue, alpha);
}

void SetStencilMask(unsigned mask) {
    if (TheCache().stencilMask.Set(mask)) glStencilMask(mask);
}

void SetClearColor(float red, float green, float blue, float alpha) {
    if (TheCache().clearColor.Set(FourF{{red, green, blue, alpha}})) glClearColor(red, green, blue, alpha);
}

void SetClearDepth(float depth) {
    if (TheCache().clearDepth.Set(depth)) glClearDepthf(depth);
}

void SetClearStencil(int value) {
    if (TheCache().clearStencil.Set(value)) glClearStencil(value);
}

void SetViewport(int x, int y, int width, int height) {
    if (TheCache().viewport.Set(Four{{x, y, width, height}})) glViewport(x, y, width, height);
}

void BindFramebuffer(unsigned name) {
    if (TheCache().framebuffer.Set(name)) glBindFramebuffer(GL_FRAMEBUFFER, name);
}

void BindBuffer(unsigned target, unsigned name) {
    Cache& c = TheCache();
    Held<unsigned>* held = target == GL_ARRAY_BUFFER           ? &c.arrayBuffer
                           : target == GL_ELEMENT_ARRAY_BUFFER ? &c.elementBuffer
                                                               : nullptr;
    if (held != nullptr && !held->Set(name)) return;
    glBindBuffer(target, name);
}

void ForgetBuffer(unsigned name) {
    Cache& c = TheCache();
    if (c.arrayBuffer.value == name) c.arrayBuffer.known = false;
    if (c.elementBuffer.value == name) c.elementBuffer.known = false;
    // Pointers go too: a new buffer with the reused name and the same layout would otherwise
    // match, and its glVertexAttribPointer call would be dropped.
    for (Held<Pointer>& p : c.pointers)
        if (p.value.buffer == name) p.known = false;
}

void SetVertexAttribArrays(unsigned mask, int slotCount) {
    if (slotCount > kMaxAttribSlots) slotCount = kMaxAttribSlots;
    unsigned all = slotCount >= 32 ? ~0u : (1u << slotCount) - 1u;
    mask &= all;
    Held<unsigned>& held = TheCache().attribArrays;
    // Unknown: every slot is set; known: only the slots that change.
    unsigned changed = held.known ? (held.value ^ mask) : all;
    // With slots 0, 1 and 2 held and 0 and 2 wanted, 7 ^ 5 = 2, so the loop only disables slot 1.
    held.value = mask;
    held.known = true;
    for (int slot = 0; slot < slotCount; ++slot) {
        unsigned bit = 1u << slot;
        if ((changed & bit) == 0) continue;
        if (mask & bit)
            glEnableVertexAttribArray(GLuint(slot));
        else
            glDisableVertexAttribArray(GLuint(slot));
    }
}

void SetVertexAttribPointer(int slot, int components, unsigned type, bool normalized, int stride, int offset) {
    if (slot < 0 || slot >= kMaxAttribSlots) return;
    Cache& c = TheCache();
    // Without a known buffer binding the pointer's buffer is unknown too.
    unsigned buffer = c.arrayBuffer.known ? c.arrayBuffer.value : ~0u;
    Pointer p = {buffer, components, type, normalized, stride, offset};
    Held<Pointer>& held = c.pointers[slot];
    // With no known array buffer the call still goes through, but the slot is left unknown, so the
    // next call for it is sent as well.
    if (!c.arrayBuffer.known) {
        held.known = false;
    } else if (!held.Set(p)) {
        return;
    }
    // The offset travels as a pointer because GL reads this argument as a byte offset while a
    // buffer is bound to GL_ARRAY_BUFFER.
    glVertexAttribPointer(GLuint(slot), components, type, normalized ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<size_t>(offset)));
}

}  // namespace host
