// host::GlRenderState: a block of fixed-function state (front face, culling,
// blending, depth). Bind applies every field through the state cache
// (gl_cache.h), so only the fields that differ from the context reach GL.
#pragma once

#include "platform/host/gl_object.h"

namespace host {

class GlRenderState : public GlObject {
public:
    // GL's own defaults: front face GL_CCW, no culling, no blending with
    // GL_ONE / GL_ZERO, no depth test, depth writes on, GL_LESS.
    static GlRenderState* Create() { return new GlRenderState(); }

    void SetFrontFace(unsigned mode) { frontFace = mode; }
    void SetCullFace(bool enabled) { cullFace = enabled; }
    void SetBlend(bool enabled) { blend = enabled; }
    void SetBlendFunc(unsigned source, unsigned destination) {
        blendSource = source;
        blendDestination = destination;
    }
    void SetDepthTest(bool enabled) { depthTest = enabled; }
    void SetDepthWrite(bool enabled) { depthWrite = enabled; }
    void SetDepthFunc(unsigned func) { depthFunc = func; }

    void Bind() const;

    unsigned frontFace;
    bool cullFace;
    bool blend;
    unsigned blendSource;
    unsigned blendDestination;
    bool depthTest;
    bool depthWrite;
    unsigned depthFunc;

private:
    GlRenderState();
    ~GlRenderState() override {}
};

}  // namespace host
