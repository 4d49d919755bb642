// PauseMenu: the modal panel of a paused round: a dark veil, the logo, the
// word "Paused" and two buttons, play (go on) and home (give the round up).
// ShareImage: the framed thumbnail of a captured screen picture that glides
// from one place to another, shrinking and swaying.
#pragma once

#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/mesh.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/button.h"
#include "shell/ui_element.h"

class ITexture;
class Surface;

class PauseMenu : public UIElement {
public:
    enum { STATE_CLOSED = 0, STATE_OPEN = 1, STATE_ANSWERED = 10 };

    PauseMenu();
    ~PauseMenu() override {}

    void Render(Renderer& r) override;
    void Open(UIElement* parent) override;
    void Close() override;
    bool ProcessMessage(const InputMessage& msg) override;
    void Simulate(float dt) override;
    void Frame() override {}

    // 0 none, BUTTON_PLAY (go on) or BUTTON_HOME (give up).
    ButtonType GetButtonPressed() const { return pressed; }
    void ResetInput() { pressed = BUTTON_NONE; }

    int GetState() const { return state; }
    float GetFade() const { return fade; }
    Button& GetPlayButton() { return playButton; }
    Button& GetHomeButton() { return homeButton; }
    Nox::Mesh& GetLogo() { return logo; }

private:
    UIElement* savedFocus;
    Sprite veil;
    TextBox title;
    Nox::Mesh logo;
    Sprite logoSprite;  // when the pack has no logo model
    bool hasLogoModel;
    Button playButton, homeButton;
    int state;
    float clock;
    float fade;
    ButtonType pressed;
};

class ShareImage : public UIElement {
public:
    enum { STATE_UNSET = 0, STATE_WAITING = 1, STATE_GLIDING = 2 };

    ShareImage();
    ~ShareImage() override;

    // Takes a copy of the surface as a texture; the glide starts once
    // startTime has run down.
    void Initialize(Surface& surface, const Vector<float, 3>& from, const Vector<float, 3>& to, float startTime);
    void Open(UIElement* parent) override;
    bool ProcessMessage(const InputMessage&) override { return false; }
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& r) override;

    int GetState() const { return state; }
    const Nox::Transform& GetTransform() const { return transform; }
    const Sprite& GetPicture() const { return picture; }
    ITexture* GetTexture() const { return texture; }

private:
    ShareImage(const ShareImage&) = delete;
    ShareImage& operator=(const ShareImage&) = delete;

    ITexture* texture;
    Sprite frame;
    Sprite picture;
    Vector<float, 3> from, to;
    Nox::Transform transform;
    int state;
    float clock;
};
