/*
 * Draws a fading text label beside a blinking button. Open attaches the element to a parent and
 * restarts the fade, and Render places both parts from the same pos on each draw.
 */
#include "shell/alert_button.h"

#include "graphics/resource_lookup.h"
#include "shell/game_clock.h"
#include "shell/sound.h"

namespace {
const unsigned kSoundAppear = 0xD70363F5u;
}

AlertButton::AlertButton() : time(0.0f), opacity(1.0f), enabled(true) {}

void AlertButton::Initialize(VertexBuffer* vb, const AnimationData& anim, const wchar_t* text, const Vector3& p,
                             ButtonType type) {
    label.SetVertexBuffer(vb);
    label.SetFont(FindFont("duro_small"));
    label.SetFormat(162);
    label.SetBounds(-418, -64, 418, 128);
    label.SetText(text);
    button.Initialize(vb, anim, Vector3(0.0f, 0.0f, 0.0f), type);
    // Only the height of p is used; Render derives x from the button's width.
    pos = Vector3(0.0f, p.y, 0.0f);
    time = 0.0f;
    opacity = 1.0f;
    enabled = true;
}

void AlertButton::Open(UIElement* parent) {
    // Detaching first keeps the element from sitting under two parents; a null parent just leaves
    // it detached.
    if (GetParent()) GetParent()->RemoveChild(this);
    if (parent) parent->AddChild(this, UI_SIMULATE | UI_FRAME | UI_INPUT | UI_RENDER);
    time = 0.0f;
    Sound::PostEvent(kSoundAppear);
}

void AlertButton::Render(Renderer& r) {
    const AnimationData& anim = button.GetAnimation();
    Vector3 at = pos - Vector3(float(anim.width) + 34.0f, 0.0f, 0.0f);
    float t = time / 0.3f;
    // With opacity 1, a time of 0.15 gives a fade of 0.5, and from 0.3 on it stays at 1.
    float fade = opacity * (t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    label.SetPos(at);
    label.SetFade(fade);
    label.Render(r);
    // Blinks one frame change every half second; a disabled button rests on
    // its last frame.
    int f = enabled ? int(GetGlobalTime() * 2.0f) % 2 : anim.frames - 1;
    // A disabled button whose animation has 0 frames would otherwise get frame -1.
    if (f < 0) f = 0;
    button.SetFrame(f);
    button.SetDownFrame(f);
    button.SetPos(at + Vector3(12.0f, 0.0f, 0.0f), Vector2(0.0f, 0.5f));
    button.SetOpacity(fade);
    button.Render(r);
}

bool AlertButton::ProcessMessage(const InputMessage& m) { return enabled ? button.ProcessMessage(m) : false; }
