/*
 * Draws a sprite with a label and tests touches against its rectangle, both placed by the centre
 * in pos and the size. Initialize comes first, as it sets the buffer, the size and the position
 * the other methods build on. ProcessMessage keeps two facts apart: whether a touch is held, and
 * which type it armed. After an up inside, the type stays readable as released until ResetInput
 * clears it. The motion shifts only what Render draws; the touch rectangle stays at pos.
 */
#include "shell/button.h"

#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "shell/sound.h"
#include "shell/view_state.h"

Button::Button()
    : type(0), pressed(0), time(0.0f), downFrame(0), frame(0), held(false), soundOn(true) {}

int Button::ShaderFor(const AnimationData& anim) { return anim.texture ? SHADER_TEXTURE : SHADER_DIFFUSE; }

void Button::Initialize(VertexBuffer* vb, const AnimationData& anim, const Vector3& corner, ButtonType t) {
    sprite.SetVertexBuffer(vb);
    sprite.SetAnimation(anim);
    sprite.SetShader(ShaderFor(anim));
    sprite.SetFrame(0);
    sprite.SetOpacity(1.0f);
    sprite.SetOrigin(Vector2(0.5f, 0.5f));
    label.SetVertexBuffer(vb);
    label.SetFont(nullptr);
    label.SetScale(1.0f);
    label.SetText(L"");
    size = sprite.GetSize();
    // Turns the top left corner into the centre: corner (100, 200) with size 80 by 40 gives (140,
    // 220).
    pos = corner + Vector3(size.x * 0.5f, size.y * 0.5f, 0.0f);
    sprite.SetPos(pos);
    labelOffset = Vector3(0.0f, 0.0f, 0.0f);
    type = t;
    pressed = 0;
    time = 0.0f;
    frame = 0;
    downFrame = 0;
    held = false;
    soundOn = true;
    // The placement record (read by nothing): identity and a white colour.
    Layout& l = GetLayout();
    l.transform.SetIdentity();
    for (float& c : l.scale) c = 1.0f;
}

bool Button::Contains(int x, int y) const {
    Vector3 w = InputToWorld(g_viewT, x, y);
    const Vector2& o = sprite.GetOrigin();
    float left = pos.x - o.x * size.x;
    float top = pos.y - o.y * size.y;
    // Left and top edges count as inside, right and bottom ones don't, so buttons laid edge to
    // edge never both claim a point. With left 100 and width 80, x runs from 100 up to but not
    // including 180.
    return left <= w.x && w.x < left + size.x && top <= w.y && w.y < top + size.y;
}

bool Button::ProcessMessage(const InputMessage& m) {
    if (m.type == INPUT_DOWN) {
        if (Contains(m.x, m.y)) {
            held = true;
            sprite.SetFrame(downFrame);
            // Set at the down already, but GetButtonReleased returns 0 until held is cleared by
            // the up.
            pressed = type;
            if (soundOn) Sound::PostEvent(SOUND_BUTTON_CLICK);
        }
        return false;
    }
    if (m.type == INPUT_UP) {
        sprite.SetFrame(frame);
        held = false;
        // An up inside leaves pressed alone, and that is what turns into the released type.
        if (!Contains(m.x, m.y)) pressed = 0;
        return false;
    }
    return held;
}

void Button::ResetInput() {
    pressed = 0;
    held = false;
}

void Button::Simulate(float dt) {
    time += dt;
    motion.SetTime(time);
}

void Button::Frame() { motion.SetTime(time); }

void Button::Render(Renderer& r) {
    Nox::Transform t = motion.Interpolate();
    // The motion's position is an offset added to pos, so keys are relative to where the button
    // was placed.
    Vector3 at = t.GetPos() + pos;
    if (held) at.y += 8.0f;  // pressed in
    t.SetPos(at);
    sprite.SetTransform(t);
    sprite.Render(r);
    const Vector2& o = sprite.GetOrigin();
    Nox::Transform lt = t;
    // The label is placed from the top left, so the origin's share of the size is taken off: 40
    // and 20 for a centred 80 by 40 button. It starts from at, so it moves with the motion and the
    // press.
    lt.SetPos(at + labelOffset - Vector3(o.x * size.x, o.y * size.y, 0.0f));
    label.SetTransform(lt);
    label.SetBounds(0, 0, int(size.x), int(size.y));
    label.Render(r);
}

void Button::SetAnimation(const AnimationData& anim) {
    sprite.SetAnimation(anim);
    sprite.SetShader(ShaderFor(anim));
    // pos stays the centre, so a new size spreads evenly: from 80 to 100 wide adds 10 on each
    // side.
    size = sprite.GetSize();
}

void Button::SetMotion(const Motion& m) {
    motion = m;
    // The clock restarts, so the new motion plays from time 0 and not from the old one's position.
    time = 0.0f;
}

void Button::SetText(const Font* font, const wchar_t* text, const Vector3& offset, float scale) {
    label.SetFont(font);
    label.SetText(text);
    label.SetScale(scale);
    labelOffset = offset;
}

void Button::SetPos(const Vector3& p, const Vector2& anchor) {
    // With size 80 by 40, anchor (0, 0) and p (10, 20) give the centre (50, 40), and anchor (0.5,
    // 0.5) gives p itself. The current size is used, so a later SetSize or SetAnimation keeps the
    // centre, not the anchored point.
    pos = p + Vector3((0.5f - anchor.x) * size.x, (0.5f - anchor.y) * size.y, 0.0f);
    sprite.SetOrigin(Vector2(0.5f, 0.5f));
    sprite.SetPos(pos);
}

void Button::SetTransform(const Nox::Transform& t, const Vector2& anchor) {
    Vector3 p = t.GetPos();
    pos = p + Vector3((0.5f - anchor.x) * size.x, (0.5f - anchor.y) * size.y, 0.0f);
    Nox::Transform placed = t;
    placed.SetPos(pos);
    sprite.SetOrigin(Vector2(0.5f, 0.5f));
    sprite.SetTransform(placed);
}

void Button::SetSize(const Vector2& s) {
    size = s;
    sprite.SetSize(s);
}

void Button::SetFrame(int f) {
    // Remembered because a press switches the sprite to downFrame and the next up restores this
    // one.
    frame = f;
    sprite.SetFrame(f);
}

void Button::SetOpacity(float o) {
    sprite.SetOpacity(o);
    label.SetFade(o);
}
