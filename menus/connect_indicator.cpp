/*
 * Fades and times a small corner indicator, with the text box's fade value as the one opacity that
 * the backing also takes. Simulate moves that value up or down by the enabled flag. Enable sets
 * the flag and drives the spinner, while Show starts the spinner alone and leaves the fade
 * direction as it was.
 */
#include "menus/connect_indicator.h"

#include "graphics/resource_lookup.h"
#include "graphics/text_format.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"

GameCenter::GameCenter() : clock(0.0f), enabled(false) {}

void GameCenter::Initialize(VertexBuffer* vb) {
    // The 64-unit backing is centred here, so its near edges lie 38 - 32 = 6 units inside the
    // minimum bounds.
    Vector3 c(gMinPos.x + 38.0f, gMinPos.y + 38.0f, 0.0f);
    text.SetVertexBuffer(vb);
    text.SetFont(FindFont("duro_large"));
    text.SetFormat(TF_TOP | TF_CENTER);
    text.SetBounds(-240, 8, 512, 128);
    text.SetText(GameStrings::GetInstance()->Get(L"Connecting").c_str());
    text.SetFade(0.0f);
    text.SetPos(c + Vector3(0.0f, 32.0f, 0.0f));

    AnimationData sheet;
    GetAnimResource("gamecenter_bg", sheet);
    background.SetVertexBuffer(vb);
    background.SetAnimation(sheet);
    background.SetShader(8);
    background.SetColor(0xFFFFFFFFu);
    background.SetSize(Vector2(64.0f, 64.0f));
    background.SetOrigin(Vector2(0.5f, 0.5f));
    background.SetPos(c);

    icon.Initialize(vb);
    icon.SetPos(c);
    icon.Stop();
    clock = 0.0f;
    enabled = false;
    active = true;
}

void GameCenter::Enable(bool on) {
    enabled = on;
    // Enabling again while the spinner runs keeps the clock, so repeated calls don't prolong the
    // timeout.
    if (on && !icon.active) {
        icon.StartGameCenter(kPipRadius);
        clock = 0.0f;
    }
    if (!on) icon.Stop();
}

void GameCenter::Show() {
    icon.StartGameCenter(kPipRadius);
    clock = 0.0f;
}

void GameCenter::Simulate(float dt) {
    if (!active) return;
    clock += dt;
    float f = text.GetFade();
    if (enabled) {
        // A step of 0.05 adds 0.25, so four such steps complete the fade.
        f += dt / kFadeTime;
        if (f > 1.0f) f = 1.0f;
        if (clock > kTimeout) {
            enabled = false;
            icon.Stop();
        }
    } else {
        f -= dt / kFadeTime;
        if (f < 0.0f) f = 0.0f;
    }
    text.SetFade(f);
    icon.Simulate(dt);
}

void GameCenter::Frame() { icon.Frame(); }

void GameCenter::Render(Renderer& r) {
    if (!active) return;
    background.SetOpacity(text.GetFade());
    background.Render(r);
    icon.Render(r);
}
