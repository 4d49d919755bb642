// The frame-renderer hook: the view calls Render once per drawn frame, between
// its own clear and present, instead of drawing anything itself.
#pragma once

namespace host {

class Scene;

class FrameRenderer {
public:
    virtual ~FrameRenderer() {}
    // When the hook is installed on a view, and when it is taken off again.
    virtual void SetUp() {}
    virtual void CleanUp() {}
    // scene: the running scene (may be null). Draw statistics: gl_state.h.
    virtual void Render(Scene* scene) = 0;
    // Extension point; no interfaces are defined.
    virtual void* QueryInterface() { return nullptr; }
};

}  // namespace host
