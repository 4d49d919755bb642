// RenderNode: the base of everything that draws.
//
// A node draws in one go by overriding Render, or in several passes by
// overriding RenderPass: the default Render runs passes 0, 1, 2, ... until one
// returns exactly 1 (any other value asks for the next pass). Pass owners such
// as effect lists call RenderPass directly; for a node that only overrides
// Render, pass 0 is its Render.
#pragma once

class Renderer;

class RenderNode {
public:
    RenderNode() : inPassLoop(false) {}
    RenderNode(const RenderNode&) : inPassLoop(false) {}
    RenderNode& operator=(const RenderNode&) { return *this; }
    virtual ~RenderNode() {}

    virtual void Render(Renderer& r) {
        inPassLoop = true;
        for (int pass = 0; RenderPass(pass, r) != 1; ++pass) {
        }
        inPassLoop = false;
    }

    virtual int RenderPass(int pass, Renderer& r) {
        // A node that overrides neither draws nothing instead of recursing.
        if (pass == 0 && !inPassLoop) Render(r);
        return 1;
    }

private:
    bool inPassLoop;
};
