/*
 * Runs the pause panel and the framed picture of a captured screen that glides across it. The
 * menu's Open sets up its parts and takes the input focus, ProcessMessage turns a released button
 * into a stored answer, and Simulate then fades the panel out and closes it. The answer outlives
 * the closing, so an owner can still read it until ResetInput or the next Open clears it. The
 * picture works apart from the menu: Initialize makes its texture and start place, Simulate moves
 * it, and Render draws nothing until the glide has begun.
 */
#include "gameplay/pause_menu.h"

#include <cmath>

#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "graphics/resource_makers.h"
#include "graphics/surface.h"
#include "graphics/text_format.h"
#include "graphics/texture.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/shared_buffers.h"

namespace {

const float kAnswerFade = 0.15f;

}  // namespace

// ------------------------------------------------------------------ PauseMenu

PauseMenu::PauseMenu()
    : savedFocus(nullptr), hasLogoModel(false), state(STATE_CLOSED), clock(0.0f), fade(0.0f), pressed(BUTTON_NONE) {}

void PauseMenu::Open(UIElement* parent) {
    if (parent) {
        parent->AddChild(this, UI_DEFAULT);
        // Only a bare pointer is kept, so the element that had the focus must outlive the menu or
        // Close hands the focus to a dead object.
        savedFocus = GetRoot()->GetInputFocus();
        GetRoot()->SetInputFocus(this);
    }
    VertexBuffer* vb = VB::pGameVB;
    const float width = gMaxPos.x - gMinPos.x, height = gMaxPos.y - gMinPos.y;

    veil.SetVertexBuffer(vb);
    veil.SetAnimation(AnimationData());
    veil.SetShader(10);
    veil.SetColor(0xFF000000);
    veil.SetOrigin(Vector2(0.5f, 0.5f));
    // The veil is centred on the view, so the extra 12 makes it overhang each edge by 6.
    veil.SetSize(Vector2(width + 12.0f, height + 12.0f));
    veil.SetPos(Vector3((gMinPos.x + gMaxPos.x) * 0.5f, (gMinPos.y + gMaxPos.y) * 0.5f, 0.0f));
    veil.SetOpacity(0.85f);

    title.SetVertexBuffer(vb);
    title.SetFont(FindFont("duro_large"));
    title.SetShader(1);
    title.SetFormat(TF_CENTER | TF_BOTTOM);
    // The box spans y -128 to 0 around the title's position, so bottom-aligned text ends at y 80
    // and grows upwards.
    title.SetBounds(-256, -128, 512, 128);
    title.SetText(GameStrings::GetInstance()->Get(L"Paused").GetBuffer());
    title.SetPos(Vector3(0.0f, 80.0f, 0.0f));

    // The logo is a model when the pack has one; the flat logo sheet otherwise.
    ModelResource* model = FindOptionalModel("logo");
    hasLogoModel = model != nullptr;
    logo.SetVertexBuffer(vb);
    logo.SetMeshData(model ? &model->model.GetMeshData() : nullptr);
    if (model) logo.SetAnimation(model->anim);
    logo.SetShader(1);
    logo.SetPos(Vector3(-32.0f, -220.0f, 0.0f));
    logo.SetScale(Vector3(0.5f, 0.5f, 1.0f));
    AnimationData flat;
    if (!model) GetAnimResource("logo", flat);
    logoSprite.SetVertexBuffer(vb);
    logoSprite.SetAnimation(flat);
    logoSprite.SetOrigin(Vector2(0.5f, 0.5f));
    logoSprite.SetScale(Vector2(0.5f, 0.5f));
    logoSprite.SetPos(Vector3(0.0f, -220.0f, 0.0f));
    logoSprite.SetShader(model ? 0 : 1);

    // The menu can be opened again, and without this the two buttons would be added a second time.
    RemoveChildren();
    AnimationData play, home;
    GetAnimResource("btn_play", play);
    GetAnimResource("btn_home", home);
    playButton.Initialize(vb, play, Vector3(0.0f, 0.0f, 0.0f), BUTTON_PLAY);
    playButton.SetPos(Vector3(0.0f, gMaxPos.y - 128.0f, 0.0f), Vector2(0.5f, 1.0f));
    AddChild(&playButton, UI_DEFAULT);
    homeButton.Initialize(vb, home, Vector3(0.0f, 0.0f, 0.0f), BUTTON_HOME);
    // Home stands its own height plus 32 above play: with gMaxPos.y 480 and a sheet 100 high, play
    // is at 352 and home at 220.
    homeButton.SetPos(Vector3(0.0f, gMaxPos.y - 128.0f - float(home.height) - 32.0f, 0.0f), Vector2(0.5f, 1.0f));
    AddChild(&homeButton, UI_DEFAULT);

    state = STATE_OPEN;
    clock = 0.0f;
    fade = 1.0f;
    pressed = BUTTON_NONE;
    // A zero step moves no clock but puts the buttons back to full opacity, which the last fade
    // left low.
    Simulate(0.0f);
    Frame();
}

void PauseMenu::Close() {
    state = STATE_CLOSED;
    UIElement* root = GetRoot();
    // The focus goes back only if the menu still holds it, so an element that took it since keeps
    // it. This comes before the removal, while the root can still be reached.
    if (root && root->GetInputFocus() == this) root->SetInputFocus(savedFocus);
    if (GetParent()) GetParent()->RemoveChild(this);
}

// The message itself is not looked at; it is only the moment to poll the buttons. If both were
// released, play wins. An open menu returns true even without an answer, which keeps the input
// from going further.
bool PauseMenu::ProcessMessage(const InputMessage&) {
    if (state < STATE_OPEN) return false;
    if (playButton.GetButtonReleased() != BUTTON_NONE) {
        playButton.ResetInput();
        pressed = BUTTON_PLAY;
    } else if (homeButton.GetButtonReleased() != BUTTON_NONE) {
        homeButton.ResetInput();
        pressed = BUTTON_HOME;
    } else {
        return true;
    }
    state = STATE_ANSWERED;
    clock = 0.0f;
    return true;
}

void PauseMenu::Simulate(float dt) {
    if (state < STATE_OPEN) return;
    clock += dt;
    if (state == STATE_ANSWERED && clock > 0.0f) {
        // Linear over kAnswerFade: 0.05 s after the answer the fade is 1 - 0.05 / 0.15, about
        // 0.67.
        fade = clock > kAnswerFade ? 0.0f : 1.0f - clock / kAnswerFade;
        if (clock >= kAnswerFade) {
            Close();
            return;
        }
    }
    playButton.SetOpacity(fade);
    homeButton.SetOpacity(fade);
}

void PauseMenu::Render(Renderer& r) {
    if (state <= STATE_CLOSED) return;
    veil.SetOpacity(0.9f * fade);
    veil.Render(r);
    if (hasLogoModel) {
        logo.SetOpacity(fade);
        logo.Render(r);
    } else {
        logoSprite.SetOpacity(fade);
        logoSprite.Render(r);
    }
    title.SetFade(fade);
    title.Render(r);
}

// ------------------------------------------------------------------ ShareImage

ShareImage::ShareImage() : texture(nullptr), state(STATE_UNSET), clock(0.0f) {}

ShareImage::~ShareImage() { delete texture; }

void ShareImage::Initialize(Surface& surface, const Vector<float, 3>& a, const Vector<float, 3>& b, float startTime) {
    VertexBuffer* vb = VB::pGameVB;
    AnimationData frameAnim;
    GetAnimResource("gif_frame", frameAnim);
    Sprite* both[2] = {&frame, &picture};
    for (Sprite* s : both) {
        s->SetVertexBuffer(vb);
        s->SetAnimation(frameAnim);
        s->SetShader(1);
        s->SetOrigin(Vector2(0.5f, 0.5f));
    }

    // The loop above has already pointed picture at the frame sheet, so it no longer refers to the
    // old texture when that is deleted.
    delete texture;
    texture = nullptr;
    ResourceParams params;
    params.AddParam(L"name", L"screen");
    TextureMaker maker;
    texture = dynamic_cast<ITexture*>(maker.CreateTextureFromSurface(params, &surface));

    // A square crop of the full width, from the middle of the picture.
    const int w = surface.GetWidth(), h = surface.GetHeight();
    int tw, th;
    SheetTextureSize(texture, tw, th);
    AnimationData crop;
    crop.texture = texture;
    crop.u = 0.0f;
    // Divided by the texture's size, which may differ from the surface's. A 640 x 1136 surface in
    // a 1024 x 2048 texture gives v = 248 / 2048 and du = 640 / 1024. The crop counts on h being
    // at least w.
    crop.v = float((h - w) / 2) / float(th);
    crop.du = float(w) / float(tw);
    crop.dv = float(w) / float(th);
    crop.originX = crop.originY = 0.0f;
    crop.width = crop.height = w;
    crop.frames = crop.framesX = crop.framesY = 1;
    picture.SetAnimation(crop);
    picture.SetSize(Vector2(220.0f, 220.0f));

    from = a;
    to = b;
    transform.SetIdentity();
    transform.SetPos(from);
    frame.SetTransform(transform);
    picture.SetTransform(transform);
    state = STATE_WAITING;
    // The clock counts up and the glide begins above zero, so a delay is passed as a negative
    // number: -0.5 waits half a second.
    clock = startTime;
}

void ShareImage::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
}

void ShareImage::Simulate(float dt) {
    clock += dt;
    if (state == STATE_WAITING && clock > 0.0f) {
        state = STATE_GLIDING;
        clock = 0.0f;
        return;
    }
    if (state != STATE_GLIDING || clock <= 0.0f) return;
    // Half a cosine wave, level at both ends: b is 0 at the start, 0.5 after 0.25 s and 1 from 0.5
    // s on.
    const float b = clock > 0.5f ? 1.0f : 0.5f - 0.5f * std::cos(6.2831853f * clock);
    transform.SetIdentity();
    transform.RotateZ(b * 0.15707964f);
    // This sway of up to 15 degrees runs on the clock and not on b, so it goes on after the
    // picture has arrived.
    transform.Rotate(Vector3(0.0f, 1.0f, 0.0f), std::sin(1.0995574f * clock) * 0.2617994f);
    transform.SetPos(from * (1.0f - b) + to * b);
    const float s = 1.0f - 0.5f * b;
    transform.Scale(Vector3(s, s, s));
    frame.SetTransform(transform);
    picture.SetTransform(transform);
}

void ShareImage::Render(Renderer& r) {
    if (state != STATE_GLIDING) return;
    picture.Render(r);
    frame.Render(r);
}
