/*
 * Passes simulation steps, frame calls and draws on to the listed effects in the order they were
 * added; null pointers never enter the list.
 */
#include "shell/effect_ui.h"

#include "shell/game_clock.h"

void EffectUI::AddEffect(Effect* e) {
    if (e && effects.Find(e) < 0) effects.Push(e);
}

void EffectUI::Simulate(float dt) {
    if (IsGamePaused()) return;
    for (int i = 0; i < effects.Count(); ++i) effects[i]->Simulate(dt);
}

void EffectUI::Frame() {
    for (int i = 0; i < effects.Count(); ++i) effects[i]->Frame();
}

void EffectUI::Render(Renderer& r) {
    for (int i = 0; i < effects.Count(); ++i) effects[i]->Render(r);
}
