/*
 * Runs a side screen at x 1280 with a title, a brick row and a back button, and moves the camera
 * there and back. Open builds the parts, Simulate moves camPoint according to the state, and Frame
 * copies it to the cameras. A released back button just changes the state; Simulate then glides
 * home and calls Close, which detaches the screen.
 */
#include "menus/brick_list_menu.h"

#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "graphics/resource_lookup.h"
#include "menus/brick_unlock.h"
#include "shell/ads.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/shared_buffers.h"
#include "shell/view_state.h"

BrickListMenu::BrickListMenu() : pos(0.0f, 0.0f, 0.0f), camPoint(0.0f, 0.0f, 0.0f), state(0), clock(0.0f) {}

void BrickListMenu::Initialize() {
    state = STATE_CLOSED;
    clock = 0.0f;
}

void BrickListMenu::Open(UIElement* parent) {
    // Opening again starts from an empty child list, so the back button is not added twice.
    RemoveChildren();
    state = STATE_CLOSED;
    clock = 0.0f;
    if (GetParent()) GetParent()->RemoveChild(this);
    if (parent) parent->AddChild(this, UI_DEFAULT);
    SetInputFocus(this);
    pos = Vector3(BrickUnlock::kStageX, 0.0f, 0.0f);
    camPoint = Vector3(0.0f, 0.0f, 0.0f);

    AnimationData anim;
    GetAnimResource("btn_back", anim);
    back.Initialize(VB::pMenuVB, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    AddChild(&back, UI_DEFAULT);

    list.SetPos(Vector3(pos.x, pos.y + 24.0f, pos.z));
    list.Open(this);

    title.SetVertexBuffer(VB::pMenuVB);
    title.SetFont(FindFont("duro_med"));
    title.SetShader(SHADER_TEXTURE_MOD_DIFFUSE);
    title.SetFormat(TF_CENTER | TF_TOP);
    title.SetBounds(-256, 0, 512, 128);
    title.SetText(GameStrings::GetInstance()->Get(L"ChooseBrickTitle").c_str());

    state = STATE_OPEN;
    clock = 0.0f;
    // With dt 0 the clock stays at 0 and the glide does not begin yet; Frame then gives the back
    // button its place before the first draw.
    Simulate(0.0f);
    Frame();
}

void BrickListMenu::Close() {
    if (GetInputFocus() == this) SetInputFocus(nullptr);
    if (GetParent()) GetParent()->RemoveChild(this);
    SetParent(nullptr);
    g_cam.SetPos(Vector3(0.0f, 0.0f, -gViewDepth));
    state = STATE_CLOSED;
    clock = 0.0f;
}

void BrickListMenu::Simulate(float dt) {
    clock += dt;
    if (state == STATE_OPEN && clock > 0.0f) {
        // The aim is 2% beyond the goal, at 1305.6, so x crosses 1280 and is then held there on
        // later ticks.
        UpdateCamPos(Vector3(0.0f, 0.0f, 0.0f), pos, camPoint, dt);
        if (camPoint.x > pos.x) camPoint.x = pos.x;  // never past the screen
    } else if (state == STATE_LEAVING) {
        state = STATE_GLIDING_BACK;
        clock = 0.0f;
    } else if (state == STATE_GLIDING_BACK && clock > 0.0f) {
        UpdateCamPos(pos, Vector3(0.0f, 0.0f, 0.0f), camPoint, dt);
        // The aim on the way home is x = -25.6, so x does drop below 0, and that crossing ends the
        // glide.
        if (camPoint.x < 0.0f) {
            camPoint.x = 0.0f;
            Close();
        }
    }
}

void BrickListMenu::Frame() {
    UIElement* focus = GetInputFocus();
    // Both cameras are left alone unless the input focus lies within this screen.
    if (focus && HasElement(focus)) {
        g_cam.SetPos(Vector3(camPoint.x, camPoint.y, camPoint.z - gViewDepth));
        Vector3 menu = g_menuCam.GetPos();
        g_menuCam.SetPos(Vector3(camPoint.x, menu.y, menu.z));
    }
    float w = gMaxPos.x - gMinPos.x;
    float h = gMaxPos.y - gMinPos.y;
    back.SetPos(Vector3(pos.x + 8.0f - w * 0.5f + g_adOffset.x, pos.y + h * 0.5f - 8.0f + g_adOffset.y,
                        pos.z + g_adOffset.z),
                Vector2(0.0f, 1.0f));
}

void BrickListMenu::Render(Renderer& r) {
    if (state == STATE_CLOSED) return;
    // The title is not a child element, so it has to be drawn here.
    title.SetPos(Vector3(pos.x, pos.y + gMinPos.y + 88.0f, pos.z));
    title.Render(r);
}

bool BrickListMenu::ProcessMessage(const InputMessage&) {
    if (state != STATE_OPEN) return false;
    if (back.GetButtonReleased()) {
        back.ResetInput();
        state = STATE_LEAVING;
        return true;
    }
    return false;
}
