/*
 * Shows the selected skin as a spinning brick on a side stage, takes a share picture of it and
 * glides the camera home on OK. Open reads the skin from the save data and builds the stage;
 * Simulate advances the clocks, triggers the capture and moves camPoint, which Frame copies to the
 * game camera. ProcessMessage handles the two buttons. Both it and Simulate may need the picture
 * first, so the captured flag keeps it to one capture per opening.
 */
#include "menus/brick_unlock.h"

#include <cmath>

#include "effects/brick_skin.h"
#include "effects/menu_effects.h"
#include "foundation/color.h"
#include "gameplay/pause_menu.h"
#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "graphics/sprite.h"
#include "menus/brick_list.h"
#include "menus/menu_background.h"
#include "shell/capture.h"
#include "shell/game_clock.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/gold_ui.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/sound.h"
#include "shell/view_state.h"

namespace {

const uint32_t kRevealSound = 0xE7E89C4Fu;
const float kPi = 3.14159265f;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Sets scale and fade back to 1, so a text reused on a later Open starts clean; a caller wanting
// another scale must set it afterwards, as the label does. The shader is left to the caller.
void InitText(TextBox& t, unsigned format, int x, int y, int w, int h) {
    t.SetVertexBuffer(VB::pMenuVB);
    t.SetFont(FindFont("duro_large"));
    t.SetFormat(format);
    t.SetBounds(x, y, w, h);
    t.SetScale(1.0f);
    t.SetFade(1.0f);
}

}  // namespace

void UpdateCamPos(const Vector3& from, const Vector3& to, Vector3& current, float dt) {
    // Aim just past the goal so the glide crosses it instead of creeping up.
    Vector3 aim = from + (to - from) * 1.02f;
    Vector3 d = aim - current;
    // The rate is a twelfth of the distance, held between 1 and 12 per second: beyond 144 units it
    // is 12, within 12 units it is 1. On a glide from 0 to 1280 the aim is 1305.6, so at the goal
    // 25.6 units remain and the speed is still about 55 units a second.
    float f = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / 12.0f;
    if (f < 1.0f) f = 1.0f;
    if (f > 12.0f) f = 12.0f;
    current = current + d * (f * dt);
}

// Owned by BrickUnlock through a plain pointer, made in the constructor and deleted in the
// destructor. The screen reuses the same Stage for later openings, so Open must reset
// thumbnailShown.
struct BrickUnlock::Stage {
    LogoRays rays;
    BrickSkin look;
    BrickMesh brick;
    ShareImage thumbnail;
    bool thumbnailShown;

    Stage() : thumbnailShown(false) {}
};

BrickUnlock::BrickUnlock()
    : stage(new Stage()), stagePos(kStageX, 0.0f, 0.0f), camPoint(kStageX, 0.0f, 0.0f), state(0), clock(0.0f),
      clock2(0.0f), spinClock(0.0f), captured(false) {}

BrickUnlock::~BrickUnlock() { delete stage; }

void BrickUnlock::Initialize() {
    state = STATE_CLOSED;
    clock = clock2 = spinClock = 0.0f;
}

void BrickUnlock::Open(UIElement* parent) {
    RemoveChildren();
    state = STATE_CLOSED;
    clock = clock2 = spinClock = 0.0f;
    if (GetParent()) GetParent()->RemoveChild(this);
    if (parent) parent->AddChild(this, UI_DEFAULT);
    SetInputFocus(this);
    // The camera point starts on the stage itself, so the view is there from the first Frame;
    // UpdateCamPos is used just for leaving.
    stagePos = camPoint = Vector3(kStageX, 0.0f, 0.0f);

    GameData* data = GameData::GetInstance();
    int skin = SaveState::GetInstance()->GetUserData().selectedSkin;
    // Guards the table lookups below: an index outside the table, such as RANDOM_SKIN (-1), leaves
    // the name and header empty.
    bool known = skin >= 0 && skin < data->GetSkinCount();
    InitSmallBrickSkin(skin, stage->look);
    stage->brick.Initialize(VB::pMenuVB);
    stage->brick.SetFloor(Vector3(0.0f, 1000.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f));
    stage->brick.SetSkin(stage->look);
    stage->brick.SetPos(stagePos);

    stage->rays.Initialize(VB::pMenuVB);
    stage->rays.SetPos(stagePos + Vector3(0.0f, -0.25f * gBrickW, 0.0f));
    stage->rays.SetScale(0.4f);

    GameStrings* strings = GameStrings::GetInstance();
    bool arcade = known && data->GetSkin(skin).material == MATERIAL_NINJA;
    InitText(header, TF_TOP | TF_CENTER | TF_MULTILINE, -265, 0, 530, 128);
    header.SetPos(Vector3(stagePos.x, gMinPos.y + 128.0f, 0.0f));
    header.SetShader(arcade ? SHADER_TEXTURE : SHADER_NONE);
    header.SetText(arcade ? strings->Get(L"VictoryUnlocked").c_str() : L"");
    InitText(name, TF_CENTER | TF_MIDDLE, -256, -64, 512, 128);
    name.SetShader(SHADER_TEXTURE_MOD_DIFFUSE);
    name.SetText(known ? data->GetSkin(skin).name.c_str() : L"");
    name.SetPos(Vector3(stagePos.x, 186.0f, 0.0f));
    InitText(label, TF_CENTER | TF_MIDDLE, -256, -64, 512, 128);
    label.SetShader(SHADER_TEXTURE_MOD_DIFFUSE);
    label.SetTextColor(0xFF54FF00u);
    label.SetScale(0.8f);
    label.SetText(strings->Get(L"Unlocked").c_str());
    label.SetPos(Vector3(stagePos.x, 126.0f, 0.0f));

    AnimationData anim;
    GetAnimResource("btn_okaywide", anim);
    okButton.Initialize(VB::pMenuVB, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    okButton.SetPos(Vector3(stagePos.x + 16.0f, gMaxPos.y - 32.0f, 0.0f), Vector2(0.0f, 1.0f));
    GetAnimResource("btn_share", anim);
    shareButton.Initialize(VB::pMenuVB, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    shareButton.SetPos(Vector3(stagePos.x - 16.0f, gMaxPos.y - 32.0f, 0.0f), Vector2(1.0f, 1.0f));
    AddChild(&okButton, UI_DEFAULT);
    AddChild(&shareButton, UI_DEFAULT);

    state = STATE_SHOWN;
    clock = clock2 = spinClock = 0.0f;
    captured = false;
    stage->thumbnailShown = false;
    Sound::PostEvent(kRevealSound);
    Simulate(0.0f);
    Frame();
    // The menu camera follows the game camera at once.
    if (UI::pMenuBG) static_cast<UIElement*>(UI::pMenuBG)->Frame();
}

void BrickUnlock::Close() {
    if (GetInputFocus() == this) SetInputFocus(nullptr);
    if (GetParent()) GetParent()->RemoveChild(this);
    SetParent(nullptr);
    g_cam.SetPos(Vector3(0.0f, 0.0f, -gViewDepth));
    state = STATE_CLOSED;
    clock = 0.0f;
}

void BrickUnlock::Simulate(float dt) {
    clock += dt;
    clock2 += dt;
    spinClock += dt;
    if (state == STATE_SHOWN && clock > 0.0f) {
        camPoint = stagePos;
        // If Share was pressed before kCaptureTime, the picture already exists and is reused.
        // Capturing before the thumbnail opens keeps the thumbnail out of its own picture.
        // Pressing OK earlier leaves this state, so no picture is taken on a timer.
        if (clock > kCaptureTime && !stage->thumbnailShown) {
            if (!captured) CaptureUnlock();
            captured = true;
            Vector3 corner(stagePos.x - 224.0f, gMaxPos.y - 70.0f, 0.0f);
            stage->thumbnail.Initialize(g_shareImage, corner, corner + Vector3(64.0f, -64.0f, 0.0f), 0.0f);
            stage->thumbnail.Open(this);
            // The thumbnail settles against the share button's corner: the
            // buttons draw after it, so the SHARE label stays whole.
            RemoveChild(&okButton);
            RemoveChild(&shareButton);
            AddChild(&okButton, UI_DEFAULT);
            AddChild(&shareButton, UI_DEFAULT);
            stage->thumbnailShown = true;
        }
    } else if (state == STATE_LEAVING && clock > 0.0f) {
        UpdateCamPos(stagePos, Vector3(0.0f, 0.0f, 0.0f), camPoint, dt);
        // UpdateCamPos aims 2% past the menu, at x = -25.6, so this test is reached; with an aim
        // of exactly 0 the screen would not close.
        if (camPoint.x < 0.0f) {
            camPoint.x = 0.0f;
            Close();
        }
    }
    stage->rays.Simulate(dt);
    // Switches between frames 0 and 1 every half second: at time 3.7, floor(7.4) is 7, which gives
    // frame 1.
    shareButton.SetFrame(int(std::floor(2.0f * GetGlobalTime())) & 1);
}

void BrickUnlock::Frame() {
    UIElement* focus = GetInputFocus();
    if (focus && HasElement(focus)) g_cam.SetPos(camPoint - Vector3(0.0f, 0.0f, gViewDepth));
    stage->rays.Frame();
}

bool BrickUnlock::ProcessMessage(const InputMessage&) {
    if (state != STATE_SHOWN) return false;
    if (okButton.GetButtonReleased()) {
        okButton.ResetInput();
        state = STATE_LEAVING;
        // Restarts the state's clock but not spinClock, so the brick keeps turning smoothly while
        // the camera leaves.
        clock = 0.0f;
        return true;
    }
    if (shareButton.GetButtonReleased()) {
        shareButton.ResetInput();
        // g_shareImage must be filled before Share gets it, and the player can press the button
        // before the timed capture.
        if (!captured) CaptureUnlock();
        captured = true;
        GameData* data = GameData::GetInstance();
        int skin = SaveState::GetInstance()->GetUserData().selectedSkin;
        GameStrings* strings = GameStrings::GetInstance();
        // PrizeName is stored before the message is fetched. An unknown skin stores an empty name,
        // so none is left over from an earlier unlock.
        strings->Set(L"PrizeName", skin >= 0 && skin < data->GetSkinCount() ? data->GetSkin(skin).name.c_str() : L"");
        Share(strings->Get(L"ShareMsg_Prize"), CString<char>(""), g_shareImage, "share_prize.png");
        return true;
    }
    return false;
}

void BrickUnlock::Render(Renderer& r) {
    if (state == STATE_CLOSED) return;
    DEPTHTEST depth = r.GetDepthTest();
    // The rays are drawn without depth so that they cannot hide the brick, the brick needs depth
    // to sort its own faces, and the texts go on top without it. The caller's setting is restored
    // at the end.
    r.SetDepthTest(DT_OFF);
    stage->rays.Render(r);
    r.SetDepthTest(DT_READWRITE);

    // Spins in fast and settles into a slow turn of a quarter a second.
    float s = spinClock;
    // b falls from 1 to 0 during the first second. The X tilt goes from 90 to 45 degrees and the Z
    // turn from -540 to 90; halfway, b is 0.5 and they are 56.25 and -22.5. The cubic term
    // flattens out at b = 0, so the spin passes into the steady 90 degrees a second without a
    // jerk.
    float b = s < 0.0f ? 1.0f : 1.0f - Clamp01(s);
    Nox::Transform t;
    t.RotateX(kPi * 0.5f - (1.0f - b * b) * kPi * 0.25f);
    t.RotateZ(s * kPi * 0.5f - b * b * b * 3.0f * kPi);
    t.SetPos(stagePos);
    stage->brick.SetTransform(t);
    Vector3 light = stagePos + Vector3(0.0f, -500.0f, -800.0f);
    // The light is placed relative to the stage and then taken into view space, so it stays with
    // the brick while the camera glides away.
    r.GetTransform(TT_VIEW).TransformPos(light);
    UniformData& u = r.GetUniformData();
    u.SetUniform("u_lightPos", light);
    u.SetUniform("u_lightAmbient", RGBtoVec3(0xFF525252u));
    u.SetUniform("u_lightDiffuse", RGBtoVec3(0xFFFFFFFFu));
    u.SetUniform("u_lightRange", Vector2(1000.0f, 1400.0f));
    stage->brick.Render(r);
    Nox::Transform rest;
    rest.SetPos(stagePos);
    stage->brick.SetTransform(rest);

    r.SetDepthTest(DT_OFF);
    header.Render(r);
    name.Render(r);
    label.Render(r);
    r.SetDepthTest(depth);
}

// Draws the whole UI tree once more with its own renderer, outside the normal Render pass, and
// copies the screen into g_shareImage. The gold display, buttons and header are hidden meanwhile
// and must be shown again before returning. The header gives way to the logo, which sits at nearly
// the same height.
void BrickUnlock::CaptureUnlock() {
    ShowGoldUI(false);
    okButton.SetOpacity(0.0f);
    shareButton.SetOpacity(0.0f);
    header.SetFade(0.0f);
    Graphics* device = Graphics::Ref();
    if (device) device->ClearDepth(1.0f);
    {
        Renderer r(Renderer::kCaptureIndices);
        r.SetTransform(TT_VIEW, g_viewT);
        r.SetTransform(TT_PROJECTION, g_projT);
        r.SetDepthTest(DT_OFF);
        GetRoot()->RenderAll(r);
        Sprite logo;
        AnimationData anim;
        GetAnimResource("logo_share", anim);
        logo.SetVertexBuffer(VB::pMenuVB);
        logo.SetAnimation(anim);
        logo.SetShader(SHADER_TEXTURE);
        logo.SetOrigin(Vector2(0.5f, 0.0f));
        logo.SetPos(Vector3(stagePos.x, gMinPos.y + 140.0f, 0.0f));
        logo.Render(r);
        // Has to run after the logo is added and before CaptureScreen, so that the picture
        // contains both the stage and the logo.
        r.Render();
        r.Clear();
    }
    // Cuts off both ends of the screen: a display 1136 high gives a strip of 816 starting at 96,
    // with 224 left out beyond it.
    CaptureScreen(0, 96, GetDisplayWidth(), GetDisplayHeight() - 320, g_shareImage);
    okButton.SetOpacity(1.0f);
    shareButton.SetOpacity(1.0f);
    header.SetFade(1.0f);
    ShowGoldUI(true);
}
