// Button: a sprite with an optional label, a press frame, a click sound and
// a keyed motion. A touch down inside arms it (pressed := its type) and an up
// outside disarms it; the screen reads the released type and resets it.
// Down and up are never reported as handled, so the same touch also reaches
// the siblings below and the parent's own handler; only moves while held are.
#pragma once

#include "foundation/motion.h"
#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "shell/ui_element.h"

class Font;
class VertexBuffer;

// What a button reports when pressed; 0 is none.
typedef int ButtonType;
enum {
    BUTTON_NONE = 0,
    BUTTON_ANY = 1,  // told apart by the button object itself
    BUTTON_YES = 2,
    BUTTON_NO = 3,
    BUTTON_OK = 4,
    BUTTON_HOME = 9,
    BUTTON_PLAY = 10,
    BUTTON_SOUND = 13,
};

// The click every button plays on a touch down.
enum : unsigned { SOUND_BUTTON_CLICK = 0x12EED4E2u };

class Button : public UIElement {
public:
    Button();
    Button(const Button& other) = default;
    Button& operator=(const Button& other) = default;
    ~Button() override {}

    void Render(Renderer& r) override;
    bool ProcessMessage(const InputMessage& m) override;
    void Simulate(float dt) override;
    void Frame() override;
    // corner is the top left of the sprite.
    virtual void Initialize(VertexBuffer* vb, const AnimationData& anim, const Vector3& corner, ButtonType type);

    // The view point (display pixels) against the button's rectangle in world
    // units, through the shared view transform.
    bool Contains(int x, int y) const;

    ButtonType GetButtonPressed() const { return pressed; }
    ButtonType GetButtonReleased() const { return held ? 0 : pressed; }
    void ResetInput();
    void SetButtonPressed(ButtonType t) { pressed = t; }
    bool HasFocus() const { return held; }
    ButtonType GetButtonType() const { return type; }

    void SetAnimation(const AnimationData& anim);
    void SetMotion(const Motion& m);
    void SetText(const Font* font, const wchar_t* text, const Vector3& offset, float scale);
    // p is the point of the button at anchor (0..1 of its size).
    void SetPos(const Vector3& p, const Vector2& anchor);
    void SetTransform(const Nox::Transform& t, const Vector2& anchor);
    void SetSize(const Vector2& s);
    void SetDownFrame(int f) { downFrame = f; }
    void SetFrame(int f);
    int GetFrame() const { return frame; }
    float GetOpacity() const { return sprite.GetOpacity(); }
    void SetOpacity(float o);
    const Nox::Transform& GetTransform() const { return sprite.GetTransform(); }
    const AnimationData& GetAnimation() const { return sprite.GetAnimation(); }
    void EnableSound(bool on) { soundOn = on; }

    const Vector3& GetPos() const { return pos; }
    const Vector2& GetSize() const { return size; }
    Sprite& GetSprite() { return sprite; }
    const Sprite& GetSprite() const { return sprite; }
    TextBox& GetLabel() { return label; }

private:
    static int ShaderFor(const AnimationData& anim);

    ButtonType type;
    Sprite sprite;
    TextBox label;
    Vector2 size;
    Vector3 pos;  // centre
    Vector3 labelOffset;
    Motion motion;
    ButtonType pressed;
    float time;
    int downFrame;
    int frame;
    bool held;
    bool soundOn;
};
