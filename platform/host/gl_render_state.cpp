#include "platform/host/gl_render_state.h"

#include <GLES2/gl2.h>

namespace host {

GlRenderState::GlRenderState()
    : frontFace(GL_CCW), cullFace(false), blend(false), blendSource(GL_ONE), blendDestination(GL_ZERO),
      depthTest(false), depthWrite(true), depthFunc(GL_LESS) {}

void GlRenderState::Bind() const {
    glFrontFace(frontFace);
    if (cullFace) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    if (blend) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    glBlendFunc(blendSource, blendDestination);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    glDepthFunc(depthFunc);
}

}  // namespace host
