// RenderNode: the base of everything that draws.
//
// A node draws in one go by overriding Render, or in several passes by
// overriding RenderPass: the default Render runs passes 0, 1, 2, ... until one
// returns exactly 1 (any other value asks for the next pass).
#pragma once

class Renderer;

class RenderNode {
public:
    virtual ~RenderNode() {}

    virtual void Render(Renderer& r) {
        for (int pass = 0; RenderPass(pass, r) != 1; ++pass) {
        }
    }

    // Default: pass 0 is Render; every pass ends the sequence. A class must
    // override at least one of the two, or they call each other forever.
    virtual int RenderPass(int pass, Renderer& r) {
        if (pass == 0) Render(r);
        return 1;
    }
};
