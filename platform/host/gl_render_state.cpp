/*
 * Sends a block of front-face, culling, blending and depth settings to the context through the
 * state cache.
 */
#include "platform/host/gl_render_state.h"

#include <GLES2/gl2.h>

#include "platform/host/gl_cache.h"

namespace host {

GlRenderState::GlRenderState()
    : frontFace(GL_CCW), cullFace(false), blend(false), blendSource(GL_ONE), blendDestination(GL_ZERO),
      depthTest(false), depthWrite(true), depthFunc(GL_LESS) {}

void GlRenderState::Bind() const {
    host::SetFrontFace(frontFace);
    host::SetCapability(GL_CULL_FACE, cullFace);
    // The face choice has no effect while culling is off, so it is left as it was.
    if (cullFace) host::SetCullFace(GL_BACK);
    host::SetCapability(GL_BLEND, blend);
    host::SetBlendFunc(blendSource, blendDestination);
    host::SetCapability(GL_DEPTH_TEST, depthTest);
    host::SetDepthMask(depthWrite);
    host::SetDepthFunc(depthFunc);
}

}  // namespace host
