// Effect: the base of every animated thing (particles, debris, banners, the
// falling bricks). Its owner advances it with Simulate in the game clock's
// fixed steps, calls Frame once per drawn frame and draws it with Render,
// and does all three only while `active` is set; an effect clears `active`
// itself when it has finished. Pools order their objects by `drawKey`.
//
// It lives here, under the shell, because the shell's EffectUI hosts effects
// and the effects layer sits above the shell.
#pragma once

#include "graphics/render_node.h"

// The life-cycle numbers every effect class keeps in its own state field.
enum EffectState {
    EFFECT_NEW = 0,       // constructed; Start does nothing
    EFFECT_READY = 1,     // initialised, or finished (inactive, clock 0)
    EFFECT_RUNNING = 2,   // started; hidden while its clock is below 0
    EFFECT_STOPPING = 3,  // winding down, then back to ready
};

class Effect : public RenderNode {
public:
    Effect() : active(false), drawKey(0.0f) {}
    ~Effect() override {}

    virtual void Simulate(float dt) = 0;
    virtual void Frame() = 0;

    bool active;
    float drawKey;
};
