// WaveSelect: one numbered tile per wave of the current mode's tuning; a
// touch marks or unmarks a tile. The in-game screen asks it for the first
// wave of a round and the wave after each one. It also reports the outcome
// of a tuning download and, on success, swaps in the new tuning data.
#pragma once

#include "effects/menu_effects.h"
#include "foundation/array.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/button.h"
#include "shell/ui_element.h"

class VertexBuffer;

class WaveSelect : public UIElement {
public:
    struct Wave {
        Sprite tile;
        TextBox label;
        bool selected;
        Wave() : selected(false) {}
    };
    enum { STATE_CLOSED = 0, STATE_OPEN = 1, STATE_LEAVING = 10 };

    WaveSelect();
    ~WaveSelect() override {}

    void Open(UIElement* parent) override;
    void Close() override;
    bool ProcessMessage(const InputMessage& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;

    // The first marked tile, 0 when none.
    int GetStartWave() const;
    // The first marked tile after w, cyclically; w + 1 when none is marked.
    int GetNextWave(int w) const;

    int GetWaveCount() const { return waves.count; }
    Wave& GetWave(int i) { return waves[i]; }
    int GetState() const { return state; }
    float GetFade() const { return fade; }

private:
    void LayOutTiles(int n, float width, float height, VertexBuffer* vb);
    void CheckDownload(float dt);

    Nox::Array<Wave> waves;
    Sprite veil;
    LoadingIcon icon;
    TextBox status;
    Button backButton;
    int state;
    float clock;
    float fade;
};
