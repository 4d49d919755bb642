// The GL state cache of the host: what the context has set (program,
// capabilities, blend, depth and cull state, masks, clear values, viewport,
// framebuffer, buffer bindings, vertex attribute arrays and pointers), so
// that a call that would set what is already set never reaches GL. Every
// state change of the host and the game goes through these functions.
//
// A value the cache does not know (at start, after InvalidateGlStateCache)
// is always sent. Code that calls GL directly for any of this state must
// invalidate the cache afterwards; a new or rebuilt context invalidates it
// (NotifyGlContextLost). Frame thread only.
#pragma once

namespace host {

// Forget everything, the texture bindings of gl_state.h too: the next call
// of each kind reaches GL.
void InvalidateGlStateCache();

// Program 0 for none.
void UseProgram(unsigned program);
// The program last made current through the cache; false when unknown.
bool CurrentProgram(unsigned* program);
// glDeleteProgram keeps a current program alive until another is used, and
// its name may come back for a new one: forget it.
void ForgetProgram(unsigned program);

// GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_STENCIL_TEST.
void SetCapability(unsigned capability, bool enabled);
void SetBlendFunc(unsigned source, unsigned destination);
void SetDepthMask(bool write);
// The depth-write mask: the cache's, else asked of GL (and then known).
bool GetDepthMask();
void SetDepthFunc(unsigned func);
void SetFrontFace(unsigned mode);
void SetCullFace(unsigned mode);
void SetColorMask(bool red, bool green, bool blue, bool alpha);
void SetStencilMask(unsigned mask);
void SetClearColor(float red, float green, float blue, float alpha);
void SetClearDepth(float depth);
void SetClearStencil(int value);
void SetViewport(int x, int y, int width, int height);

void BindFramebuffer(unsigned name);
// GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER.
void BindBuffer(unsigned target, unsigned name);
// Call before deleting a buffer name: GL unbinds it, and the name may come back.
void ForgetBuffer(unsigned name);

// Vertex attribute slots 0..kMaxAttribSlots-1. Enables exactly the slots of
// mask below the count the context has, disables the others.
constexpr int kMaxAttribSlots = 16;
void SetVertexAttribArrays(unsigned mask, int slotCount);
// glVertexAttribPointer for the buffer bound to GL_ARRAY_BUFFER now.
void SetVertexAttribPointer(int slot, int components, unsigned type, bool normalized, int stride, int offset);

}  // namespace host
