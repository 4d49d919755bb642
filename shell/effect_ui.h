// EffectUI: an element that runs and draws a list of effects it does not own.
#pragma once

#include "foundation/array.h"
#include "graphics/effect.h"
#include "shell/ui_element.h"

class EffectUI : public UIElement {
public:
    EffectUI() {}
    ~EffectUI() override {}

    // An effect already in the list is not added again.
    void AddEffect(Effect* e);
    void ClearEffects() { effects.RemoveAll(); }
    int GetEffectCount() const { return effects.Count(); }

    void Render(Renderer& r) override;
    void Open(UIElement* parent) override { UIElement::Open(parent); }
    // Effects stand still while the game is paused.
    void Simulate(float dt) override;
    void Frame() override;

private:
    Nox::Array<Effect*> effects;
};
