// The frame-renderer hook: the view calls Render once per drawn frame, between
// its own clear and present, instead of drawing anything itself.
#pragma once

namespace host {

class Scene;
class Renderer;

class FrameRenderer {
public:
    virtual ~FrameRenderer() {}
    // When the hook is installed on a view, and when it is taken off again.
    virtual void SetUp() {}
    virtual void CleanUp() {}
    // scene: the running scene; renderer: the host's draw statistics (may be null).
    virtual void Render(Scene* scene, Renderer* renderer) = 0;
    // Extension point; no interfaces are defined.
    virtual void* QueryInterface() { return nullptr; }
};

}  // namespace host
