/*
 * Runs a photo reload as a small state machine driven by Frame. Open attaches the element and arms
 * the load, one Frame call reads the file into the custom skin, and the following call closes the
 * element. While the overlay is on, the element also holds the input focus, which Close gives
 * back.
 */
#include "menus/image_process.h"

#include "effects/brick_skin.h"
#include "foundation/file_io.h"
#include "graphics/graphics.h"
#include "graphics/resource_lookup.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/view_state.h"

const char* const ImageProcess::kPhotoFile = "custom_skin.jpeg";

ImageProcess::ImageProcess() : savedFocus(nullptr), state(STATE_IDLE), overlay(true) {}

ImageProcess::~ImageProcess() {}

void ImageProcess::Open(UIElement* parent) {
    if (parent) {
        if (GetParent() && GetParent() != parent) GetParent()->RemoveChild(this);
        parent->AddChild(this, UI_DEFAULT);
        UIElement* focus = GetInputFocus();
        // Reopened before it closed: keep the element it found first.
        if (focus != this) savedFocus = focus;
    }
    float w = gMaxPos.x - gMinPos.x;
    float h = gMaxPos.y - gMinPos.y;
    // The position is taken from the camera once, at opening; dimmer and text don't follow later
    // camera movement.
    Vector3 at = g_cam.GetPos() + Vector3(0.0f, 0.0f, gViewDepth);
    dimmer.SetVertexBuffer(VB::pMenuVB);
    dimmer.SetAnimation(AnimationData());
    dimmer.SetShader(SHADER_DIFFUSE);
    dimmer.SetColor(0xFF000000u);
    dimmer.SetOrigin(Vector2(0.5f, 0.5f));
    dimmer.SetSize(Vector2(w, h));
    dimmer.SetOpacity(0.8f);
    dimmer.SetPos(at);
    text.SetVertexBuffer(VB::pMenuVB);
    text.SetFont(FindFont("duro_large"));
    text.SetShader(SHADER_TEXTURE_MOD_DIFFUSE);
    text.SetFormat(TF_CENTER | TF_MIDDLE);
    text.SetBounds(-128, -128, 256, 256);
    text.SetText(GameStrings::GetInstance()->Get(L"Processing").c_str());
    text.SetPos(at);
    state = STATE_LOADING;
}

void ImageProcess::Close() {
    if (GetParent()) {
        // Focus is handed back only if this element still holds it, so a focus taken by another
        // element in the meantime is kept.
        if (GetInputFocus() == this) SetInputFocus(savedFocus);
        GetParent()->RemoveChild(this);
        SetParent(nullptr);
    }
    savedFocus = nullptr;
    state = STATE_IDLE;
}

void ImageProcess::Frame() {
    if (state <= STATE_IDLE) return;
    // Focus is claimed again in each active frame, since another element may have taken it after
    // Open.
    if (overlay) SetInputFocus(this);
    else if (GetInputFocus() == this) SetInputFocus(savedFocus);
    // Tested before the load below, so loading and closing fall in separate calls and the overlay
    // can still be drawn between them.
    if (state == STATE_LOADED) {
        Close();
        return;
    }
    if (state != STATE_LOADING) return;
    FileName path = SaveState::GetUserPath();
    path.SetFileName(kPhotoFile);
    Nox::Array<unsigned char> bytes;
    // A missing or unreadable photo leaves the picture as it is.
    if (!Nox::ReadWholeFile(path.GetPath(), bytes)) bytes.RemoveAll();
    LoadCustomSkin(bytes);
    // The new photo starts untransformed on the current face.
    SkinTransform zero = {};
    SaveState::GetInstance()->SetSkinTransform(GetCustomSkin().material, zero);
    state = STATE_LOADED;
}

void ImageProcess::Render(Renderer& r) {
    if (state <= STATE_IDLE || !overlay) return;
    dimmer.Render(r);
    text.Render(r);
}
