// AlertButton: a label that fades in with a blinking button to its right;
// the button does the input. Only the height of the given place is kept: the
// pair sits around the screen's vertical middle line.
#pragma once

#include "graphics/text_box.h"
#include "shell/button.h"

class AlertButton : public UIElement {
public:
    AlertButton();
    ~AlertButton() override {}

    void Initialize(VertexBuffer* vb, const AnimationData& anim, const wchar_t* text, const Vector3& p,
                    ButtonType type);
    void Open(UIElement* parent) override;
    void Render(Renderer& r) override;
    bool ProcessMessage(const InputMessage& m) override;
    void Simulate(float dt) override { time += dt; }
    void Frame() override {}

    bool HasFocus() const { return button.HasFocus(); }
    ButtonType GetButtonType() const { return button.GetButtonType(); }
    ButtonType GetButtonPressed() const { return button.GetButtonPressed(); }
    ButtonType GetButtonReleased() const { return button.GetButtonReleased(); }
    void ResetInput() { button.ResetInput(); }
    void EnableButton(bool on) { enabled = on; }
    void SetText(const wchar_t* text) { label.SetText(text); }
    void SetPos(const Vector3& p) { pos = p; }
    const Vector3& GetPos() const { return pos; }
    void SetOpacity(float o) { opacity = o; }
    float GetOpacity() const { return opacity; }

    Button& GetButton() { return button; }
    TextBox& GetLabel() { return label; }

private:
    TextBox label;
    Button button;
    Vector3 pos;
    float time;
    float opacity;
    bool enabled;
};
