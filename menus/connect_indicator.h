// GameCenter: the corner indicator of the main menu while play-services
// sign-in runs: four spinning coloured pips over a round backing and the
// text "Connecting". An effect the menu draws and advances itself; the
// spinner's own active flag is its "shown" switch.
#pragma once

#include "effects/menu_effects.h"
#include "graphics/effect.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"

class Renderer;
class VertexBuffer;

class GameCenter : public Effect {
public:
    static constexpr float kFadeTime = 0.2f;
    // An enabled indicator gives up after this long.
    static constexpr float kTimeout = 10.0f;
    static constexpr float kPipRadius = 16.0f;

    GameCenter();
    ~GameCenter() override {}

    void Initialize(VertexBuffer* vb);
    void Enable(bool on);
    bool IsEnabled() const { return enabled; }

    // The spinner the menu starts and hides itself.
    void Show();
    void Hide() { icon.Stop(); }
    bool IsShown() const { return icon.active; }

    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;

    const TextBox& GetText() const { return text; }
    const Sprite& GetBackground() const { return background; }
    const LoadingIcon& GetIcon() const { return icon; }

private:
    LoadingIcon icon;
    TextBox text;
    Sprite background;
    float clock;
    bool enabled;
};
