/*
 * Runs a photo face editor in which input changes a stored skin transform and Simulate carries
 * that change to the mesh. ProcessMessage tries the buttons first, then a tap on an unselected
 * face, then finger gestures; edits go into SaveState under the photo skin's material.
 * RebuildPhotoMesh compares the stored transform with the one last built and remakes the shared
 * photo mesh when they differ. SwapFace moves the photo skin to another face. Open must come first
 * because it builds the face list, and leaving takes two Simulate steps after the back button.
 */
#include "menus/brick_customize.h"

#include <cmath>

#include "effects/brick_skin.h"
#include "foundation/color.h"
#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "menus/brick_list.h"
#include "shell/ads.h"
#include "shell/analytics.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/input_device.h"
#include "shell/input_device_pool.h"
#include "shell/nox_app.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/view_state.h"

// One face on offer. While unselected it draws its own look; while selected it draws the shared
// photo skin, and its look goes stale until SwapFace rebuilds it. The material is the key under
// which the face's transform is stored.
struct BrickCustomize::Custom {
    Nox::Mesh brick;   // the small brick body
    Nox::Mesh holder;  // no geometry; its one child is the face drawn on this brick
    BrickSkin look;    // this face shape wearing the photo
    int skin;
    bool selected;     // the photo skin wears this face
    int material;
};

namespace {

const float kQuarterTurn = 1.5707964f;
// World units, tested as a squared distance. Unselected faces stand 96 apart, so neighbouring
// circles overlap and the lower index wins.
const float kPickRadius = 96.0f;

// Exact comparison works because builtTransform is a copy of the stored value: an untouched
// transform matches field by field, while a tolerance would leave a very small edit undrawn.
bool SameTransform(const SkinTransform& a, const SkinTransform& b) {
    return a.x == b.x && a.y == b.y && a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.rotation == b.rotation;
}

// One locked melonhead entry is enough to report "false"; a table without such a skin reports
// "true".
void LogPhotoEvent(const char* name) {
    Analytics::Event e = CreateEvent(name, 0x1019);
    bool locked = false;
    GameData* data = GameData::GetInstance();
    for (int i = 0; i < data->GetSkinCount(); ++i)
        if (data->GetSkin(i).material == MATERIAL_MELONHEAD && SaveState::GetInstance()->IsLocked(i)) locked = true;
    e.AddParam("Unlocked", locked ? "false" : "true");
    Analytics::LogEvent(e);
}

// Nothing is returned to the editor here. A new photo is noticed later, when RebuildPhotoMesh sees
// a different texture on the photo skin.
void AskForPhoto(bool camera) {
    FileName path = SaveState::GetUserPath();
    path.SetFileName("custom_skin.jpeg");
    NoxApp::GetUserImage(CString<char>(path.GetPath()), camera);
}

// The origin is a placeholder; Open and Frame set the real positions. Since the button is added as
// a child here, Open clears the children first, or reopening would add it again.
void InitButton(Button& b, const char* sheet, UIElement* parent) {
    AnimationData anim;
    GetAnimResource(sheet, anim);
    b.Initialize(VB::pMenuVB, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    parent->AddChild(&b, UI_DEFAULT);
}

}  // namespace

BrickCustomize::BrickCustomize()
    : touchDevice(InputDevicePool::GetInstance()->GetDevice("touch")), pos(0.0f, 0.0f, 0.0f),
      camPoint(0.0f, 0.0f, 0.0f), state(0), clock(0.0f), gesture(GESTURE_IDLE), photoBuilt(false),
      builtMaterial(-1), builtTexture(nullptr), builtTransform() {
    // These point at this object's own members, in the order of the index enum that GetButton
    // callers use. Copying is deleted in the class, so they cannot end up aimed at another
    // editor's buttons.
    buttons[BUTTON_BACK_INDEX] = &backButton;
    buttons[BUTTON_TAKE] = &takeButton;
    buttons[BUTTON_CHOOSE] = &chooseButton;
    buttons[BUTTON_ROTATE_LEFT] = &rotateLeftButton;
    buttons[BUTTON_ROTATE_RIGHT] = &rotateRightButton;
}

// Defined in this file because Custom is a complete type here, which destroying the array's
// elements needs.
BrickCustomize::~BrickCustomize() {}

void BrickCustomize::Initialize() {
    state = STATE_CLOSED;
    clock = 0.0f;
    gesture = GESTURE_IDLE;
}

int BrickCustomize::GetCustomCount() const { return customs.Count(); }
int BrickCustomize::GetCustomMaterial(int i) const { return customs[i].material; }
bool BrickCustomize::IsCustomSelected(int i) const { return customs[i].selected; }

// Unselected faces close ranks: k counts the unselected ones before i, so the selected face leaves
// no gap in the row. The first stands 96 right of the left edge (48 + 0.5 * 96), the second 192.
// ProcessMessage picks against these same positions.
Vector3 BrickCustomize::GetCustomPos(int i) const {
    int k = 0;
    for (int j = 0; j < i; ++j)
        if (!customs[j].selected) ++k;
    if (customs[i].selected) return pos;
    return Vector3(pos.x + gMinPos.x + 48.0f + (float(k) + 0.5f) * 96.0f, pos.y - 290.0f, pos.z);
}

// Does a full reset, so it can be called again: children are dropped, the old parent is let go and
// the face list is rebuilt. A null parent leaves the editor unattached.
void BrickCustomize::Open(UIElement* parent) {
    RemoveChildren();
    state = STATE_CLOSED;
    clock = 0.0f;
    gesture = GESTURE_IDLE;
    if (GetParent()) GetParent()->RemoveChild(this);
    if (parent) parent->AddChild(this, UI_DEFAULT);
    SetInputFocus(this);
    pos = Vector3(0.0f, 0.0f, 0.0f);
    camPoint = Vector3(0.0f, 0.0f, 0.0f);
    // Forces the Simulate call at the end of Open to rebuild the photo mesh, even if the transform
    // equals the one built last time.
    photoBuilt = false;

    BuildCustoms();

    backdrop.SetVertexBuffer(VB::pMenuVB);
    AnimationData anim;
    GetAnimResource("bg_gameover", anim);
    backdrop.SetAnimation(anim);
    backdrop.SetShader(SHADER_TEXTURE_OPAQUE);
    backdrop.SetColor(0xFF000000u);
    backdrop.SetOrigin(Vector2(0.5f, 0.5f));
    // Never smaller than the screen: the menu must not show around it.
    Vector2 size = backdrop.GetSize();
    float screenW = gMaxPos.x - gMinPos.x, screenH = gMaxPos.y - gMinPos.y;
    backdrop.SetSize(Vector2(size.x > screenW ? size.x : screenW, size.y > screenH ? size.y : screenH));

    const float maxY = gMaxPos.y, minX = gMinPos.x, maxX = gMaxPos.x;
    InitButton(backButton, "btn_back", this);
    InitButton(takeButton, "btn_takephoto", this);
    InitButton(chooseButton, "btn_choosephoto", this);
    InitButton(rotateLeftButton, "btn_rotateleft", this);
    InitButton(rotateRightButton, "btn_rotateright", this);
    // Both buttons are anchored by their bottom edge. With maxY 320 and h 60, the choose button
    // ends at 312 and the take button at 244, which leaves 8 between them when their heights
    // match.
    float h = takeButton.GetSize().y;
    takeButton.SetPos(Vector3(pos.x, pos.y + maxY - 8.0f - h - 8.0f, pos.z), Vector2(0.5f, 1.0f));
    chooseButton.SetPos(Vector3(pos.x, pos.y + maxY - 8.0f, pos.z), Vector2(0.5f, 1.0f));
    rotateLeftButton.SetPos(Vector3(pos.x + minX + 16.0f, pos.y + 128.0f, pos.z), Vector2(0.0f, 0.5f));
    rotateRightButton.SetPos(Vector3(pos.x + maxX - 16.0f, pos.y + 128.0f, pos.z), Vector2(1.0f, 0.5f));

    GameStrings* strings = GameStrings::GetInstance();
    title.SetVertexBuffer(VB::pMenuVB);
    title.SetFont(FindFont("duro_med"));
    title.SetShader(SHADER_TEXTURE_MOD_DIFFUSE);
    title.SetFormat(TF_CENTER | TF_TOP);
    title.SetBounds(-256, 0, 512, 128);
    title.SetText(strings->Get(L"CustomizeTitle").c_str());
    desc.SetVertexBuffer(VB::pMenuVB);
    desc.SetFont(FindFont("duro_small"));
    desc.SetShader(SHADER_TEXTURE_MOD_DIFFUSE);
    desc.SetFormat(TF_MULTILINE | TF_TOP | TF_CENTER);
    desc.SetBounds(-256, 0, 512, 128);
    desc.SetText(strings->Get(L"CustomizeDesc").c_str());

    state = STATE_OPEN;
    clock = 0.0f;
    gesture = GESTURE_IDLE;
    // A zero step keeps the clock at 0, so no state changes, but the photo mesh is built. Frame
    // then places the camera and the back button before the first Render.
    Simulate(0.0f);
    Frame();
}

// Room for every face first: each choice's meshes point into its own look.
void BrickCustomize::BuildCustoms() {
    customs.RemoveAll();
    GameData* data = GameData::GetInstance();
    SaveState* save = SaveState::GetInstance();
    int faces = 0;
    for (int i = 0; i < data->GetSkinCount(); ++i)
        if (IsFaceMaterial(data->GetSkin(i).material)) ++faces;
    customs.EnsureCapacity(faces > 8 ? faces : 8);
    int face = save->GetUserData().faceMaterial;
    // A saved value that is neither face falls back to Santa, so a choice can still match and be
    // marked selected below.
    if (face != MATERIAL_MELONHEAD && face != MATERIAL_SANTA) face = MATERIAL_SANTA;
    const BrickSkin& photo = GetCustomSkin();
    for (int i = 0; i < data->GetSkinCount(); ++i) {
        const SkinData& s = data->GetSkin(i);
        if (!IsFaceMaterial(s.material)) continue;
        customs.Push();
        Custom& c = customs.Last();
        c.selected = s.material == face;
        c.material = s.material;
        c.skin = i;

        CString<wchar_t> name;
        name.Format(L"smallbrick%d", i);
        Nox::Model body;
        AnimationData sheet;
        CopyModelResource(name.c_str(), &body, &sheet);
        c.brick.SetVertexBuffer(VB::pMenuVB);
        c.brick.CopyMeshData(&body.meshData);
        c.brick.SetAnimation(sheet);
        c.brick.SetShader(SHADER_TEXTURE_MOD_DIFFUSE);

        Nox::Model faceModel;
        CopyModelResource(s.material == MATERIAL_SANTA ? L"santa_face" : L"melonhead_face", &faceModel, nullptr);
        c.look.baseModel = faceModel;
        // The base model stays untransformed and the mesh model takes the stored transform.
        // Rebuilds restart from the base; otherwise each edit would be applied on top of the one
        // before.
        c.look.meshModel = faceModel;
        c.look.skinAnim = photo.skinAnim;
        c.look.glowAnim = photo.glowAnim;
        c.look.material = s.material;
        c.look.shadowFrame = s.shadowFrame;
        c.look.reflectOpacity = s.reflectOpacity;
        ApplySkinTransform(save->GetSkinTransform(s.material), c.look.meshModel);
        c.look.InitMesh();
        c.holder.RemoveChildren();
        c.holder.AddChild(&c.look.mesh);
    }
}

// Gives up the focus only if the editor itself holds it, so an element that took it since keeps
// it. The camera goes back to its resting place, and the closed state makes Render return at once.
void BrickCustomize::Close() {
    if (GetInputFocus() == this) SetInputFocus(nullptr);
    if (GetParent()) GetParent()->RemoveChild(this);
    SetParent(nullptr);
    g_cam.SetPos(Vector3(0.0f, 0.0f, -gViewDepth));
    state = STATE_CLOSED;
    clock = 0.0f;
}

void BrickCustomize::Simulate(float dt) {
    clock += dt;
    // Leaving is spread over two steps: this one reloads the skin and restarts the clock, and the
    // next one with a positive dt closes. A zero step in between closes nothing.
    if (state == STATE_LEAVING) {
        state = STATE_CLOSING;
        clock = 0.0f;
        LoadSkin();  // the player's skin picks up a changed face
    } else if (state == STATE_OPEN && clock > 0.0f) {
        camPoint.x = pos.x;
    } else if (state == STATE_CLOSING && clock > 0.0f) {
        camPoint.x = 0.0f;
        Close();
    }
    // Runs in every state, so a button or gesture edit from ProcessMessage becomes visible without
    // the input code touching the mesh.
    RebuildPhotoMesh();
}

// Each edit shows in the next step; an unchanged photo is not rebuilt.
void BrickCustomize::RebuildPhotoMesh() {
    BrickSkin& photo = GetCustomSkin();
    if (!photo.skinAnim.texture) return;
    const SkinTransform& t = SaveState::GetInstance()->GetSkinTransform(photo.material);
    // The texture is part of the key, so a newly arrived photo triggers a rebuild even when face
    // and transform are unchanged.
    if (photoBuilt && builtMaterial == photo.material && builtTexture == photo.skinAnim.texture &&
        SameTransform(builtTransform, t))
        return;
    builtTransform = t;
    builtMaterial = photo.material;
    builtTexture = photo.skinAnim.texture;
    photoBuilt = true;
    photo.meshModel = photo.baseModel;
    ApplySkinTransform(t, photo.meshModel);
    photo.InitMesh();
}

void BrickCustomize::Frame() {
    UIElement* focus = GetInputFocus();
    // The camera follows the editor only while the focus is on it or inside it, so a screen that
    // holds the focus elsewhere is not overridden.
    if (focus && HasElement(focus)) g_cam.SetPos(Vector3(camPoint.x, camPoint.y, camPoint.z - gViewDepth));
    float w = gMaxPos.x - gMinPos.x;
    float h = gMaxPos.y - gMinPos.y;
    backButton.SetPos(Vector3(pos.x + 8.0f - w * 0.5f + g_adOffset.x, pos.y + h * 0.5f - 8.0f + g_adOffset.y,
                              pos.z + g_adOffset.z),
                      Vector2(0.0f, 1.0f));
}

void BrickCustomize::Render(Renderer& r) {
    if (state == STATE_CLOSED) return;
    backdrop.SetPos(pos);
    backdrop.Render(r);
    title.SetPos(Vector3(pos.x, pos.y + gMinPos.y + 64.0f, pos.z));
    title.Render(r);
    desc.SetPos(Vector3(pos.x, pos.y + 192.0f, pos.z));
    desc.Render(r);

    r.SetDepthTest(DT_READWRITE);
    Vector3 light(pos.x, pos.y - 200.0f, pos.z - 400.0f);
    // The light is placed relative to the editor and then taken into view space, before any brick
    // that uses the uniform is drawn.
    r.GetTransform(TT_VIEW).TransformPos(light);
    UniformData& u = r.GetUniformData();
    u.SetUniform("u_lightPos", light);
    u.SetUniform("u_lightAmbient", RGBtoVec3(0xFF525252u));
    u.SetUniform("u_lightDiffuse", RGBtoVec3(0xFFFFFFFFu));
    u.SetUniform("u_lightRange", Vector2(800.0f, 1200.0f));
    BrickSkin& photo = GetCustomSkin();
    for (int i = 0; i < customs.Count(); ++i) {
        Custom& c = customs[i];
        // The child is chosen again at every draw because SwapFace changes which face shows the
        // photo mesh. Face and body below share one transform and scale, so they stay aligned.
        c.holder.RemoveChildren();
        c.holder.AddChild(c.selected ? &photo.mesh : &c.look.mesh);
        float s = c.selected ? 1.5f : 0.75f;
        Nox::Transform t;
        t.SetPos(GetCustomPos(i));
        c.holder.SetTransform(t);
        c.holder.SetScale(Vector3(s, s, s));
        c.holder.Render(r);
        c.brick.SetTransform(t);
        c.brick.SetScale(Vector3(s, s, s));
        c.brick.Render(r);
    }
    r.SetDepthTest(DT_OFF);
}

bool BrickCustomize::ProcessMessage(const InputMessage& m) {
    // Once the back button has set the leaving state, no further input is taken.
    if (state != STATE_OPEN) return false;
    if (HandleButtons()) return true;
    if (!GetCustomSkin().skinAnim.texture) return false;
    if (m.type == INPUT_DOWN) {
        // Picking uses a copy of the camera with x set to zero, so camera movement along x does
        // not shift the hit positions.
        Nox::Transform camT = g_cam.GetTransform();
        Vector3 cp = camT.GetPos();
        cp.x = 0.0f;
        camT.SetPos(cp);
        Vector3 w = InputToWorld(camT.GetInverse(), m.x, m.y);
        for (int i = 0; i < customs.Count(); ++i) {
            if (customs[i].selected) continue;
            Vector3 d = GetCustomPos(i) - w;
            if (d.x * d.x + d.y * d.y + d.z * d.z <= kPickRadius * kPickRadius) {
                // The face index travels inside the gesture mode: face 1 gives 101. Being above
                // zero and neither turn nor scale, it makes GestureStep leave the photo alone
                // until release.
                gesture = GESTURE_TAP + i;
                return true;
            }
        }
    } else if (m.type == INPUT_UP && gesture >= GESTURE_TAP) {
        int i = gesture - GESTURE_TAP;
        gesture = GESTURE_IDLE;
        if (i < customs.Count()) SwapFace(i);
        return true;
    }
    return Gesture();
}

bool BrickCustomize::HandleButtons() {
    SaveState* save = SaveState::GetInstance();
    if (takeButton.GetButtonReleased()) {
        takeButton.ResetInput();
        AskForPhoto(true);
        LogPhotoEvent("Melonhead_TakePhoto");
        return true;
    }
    if (chooseButton.GetButtonReleased()) {
        chooseButton.ResetInput();
        AskForPhoto(false);
        LogPhotoEvent("Melonhead_ChoosePhoto");
        return true;
    }
    for (int k = 0; k < 2; ++k) {
        Button& b = k == 0 ? rotateLeftButton : rotateRightButton;
        if (!b.GetButtonReleased()) continue;
        b.ResetInput();
        int material = GetCustomSkin().material;
        // The turn is only stored here; the next Simulate rebuilds the mesh. The angle is not
        // wrapped, so four left presses add a full circle instead of returning to the starting
        // value.
        SkinTransform t = save->GetSkinTransform(material);
        t.rotation += k == 0 ? kQuarterTurn : -kQuarterTurn;
        save->SetSkinTransform(material, t);
        return true;
    }
    if (backButton.GetButtonReleased()) {
        backButton.ResetInput();
        // Closing is left to Simulate, so the editor does not leave its parent in the middle of
        // input handling.
        state = STATE_LEAVING;
        SaveGameData();
        return true;
    }
    return false;
}

// Expects a valid index. The face losing the photo skin gets its own look rebuilt first, since
// edits made while it was selected reached only the photo mesh.
void BrickCustomize::SwapFace(int i) {
    SaveState* save = SaveState::GetInstance();
    for (int j = 0; j < customs.Count(); ++j) {
        Custom& c = customs[j];
        if (!c.selected) continue;
        c.selected = false;
        c.look.meshModel = c.look.baseModel;
        ApplySkinTransform(save->GetSkinTransform(c.material), c.look.meshModel);
        c.look.InitMesh();
        break;
    }
    Custom& c = customs[i];
    c.selected = true;
    BrickSkin& photo = GetCustomSkin();
    // The photo stays the photo skin's own: a photo that came after the
    // editor opened is newer than the choice's copy.
    AnimationData skinAnim = photo.skinAnim, glowAnim = photo.glowAnim;
    if (!skinAnim.texture) {
        skinAnim = c.look.skinAnim;
        glowAnim = c.look.glowAnim;
    }
    photo.baseModel = c.look.baseModel;
    photo.meshModel = c.look.baseModel;
    photo.skinAnim = skinAnim;
    photo.glowAnim = glowAnim;
    photo.material = c.material;
    photo.shadowFrame = c.look.shadowFrame;
    photo.reflectOpacity = c.look.reflectOpacity;
    ApplySkinTransform(save->GetSkinTransform(c.material), photo.meshModel);
    photo.InitMesh();
    // Records what was just built, so the next RebuildPhotoMesh finds a match and does not repeat
    // the work.
    builtTransform = save->GetSkinTransform(c.material);
    builtMaterial = c.material;
    builtTexture = photo.skinAnim.texture;
    photoBuilt = true;
    c.holder.RemoveChildren();
    c.holder.AddChild(&photo.mesh);
    UserData user = save->GetUserData();
    user.faceMaterial = c.material;
    save->SetUserData(user);
}

// Slots 0 and 1 keep their places; a slot that is not down stays at (0, 0),
// so slot 1 alone moves nothing.
bool BrickCustomize::Gesture() {
    // Without a touch device the cast gives null, the loop is skipped and the gesture ends as if
    // no finger were down.
    const TouchDevice* t = dynamic_cast<const TouchDevice*>(touchDevice);
    Vector2 cur[2], prev[2];
    int n = 0;
    for (int slot = 0; slot < 2 && t; ++slot) {
        if (!TouchDevice::IsDown(t->current.state[slot])) continue;
        cur[slot] = Vector2(float(t->current.pos[slot * 2]), float(t->current.pos[slot * 2 + 1]));
        prev[slot] = Vector2(float(t->saved.pos[slot * 2]), float(t->saved.pos[slot * 2 + 1]));
        ++n;
    }
    if (n == 0) {
        gesture = GESTURE_IDLE;
        return false;
    }
    SaveState* save = SaveState::GetInstance();
    int material = GetCustomSkin().material;
    SkinTransform transform = save->GetSkinTransform(material);
    GestureStep(cur, prev, n, gesture, transform);
    save->SetSkinTransform(material, transform);
    return true;
}

namespace {

const float kEpsilon = 2.220446e-16f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }

// Length and direction; a vector too short to normalise stays as it is and
// its squared length stands for its length.
float Normalize(const Vector2& v, Vector2& dir) {
    float sq = Dot(v, v);
    if (sq < kEpsilon) {
        dir = v;
        return sq;
    }
    float len = std::sqrt(sq);
    dir = Vector2(v.x / len, v.y / len);
    return len;
}

}  // namespace

// Works on differences between two samples, so repeated calls add up. Two fingers are split into
// motion along the line through them (scale) and across it (turn), measured from the midpoint of
// their previous positions.
void BrickCustomize::GestureStep(const Vector2 cur[2], const Vector2 prev[2], int n, int& mode, SkinTransform& t) {
    if (n <= 0) return;
    Vector2 o = n == 1 ? prev[0] : Vector2((prev[0].x + prev[1].x) * 0.5f, (prev[0].y + prev[1].y) * 0.5f);
    if (n == 1) {
        if (mode > 0) return;  // a turn, a scale or a face tap is not a pan
        // At scaleX 0, a drag of 44 to the right gives x = -44 / 2 / 440 = -0.05; at scaleX 1 it
        // gives -0.1. The delta is then rotated by the photo's angle: after a quarter turn, that
        // drag changes t.y instead of t.x.
        float x = (prev[0].x - cur[0].x) * (1.0f + t.scaleX) / 2.0f / 440.0f;
        float y = (prev[0].y - cur[0].y) * (1.0f + t.scaleY) / 2.0f / 400.0f;
        float c = std::cos(t.rotation), s = std::sin(t.rotation);
        t.x = Clamp(t.x + x * c - y * s, -0.5f, 0.5f);
        t.y = Clamp(t.y + x * s + y * c, -0.5f, 0.5f);
        // Pan is 0, so a second finger arriving later still passes the "mode <= 0" test below and
        // can start a turn or a scale.
        mode = GESTURE_PAN;
        return;
    }
    float vLen[2], pLen[2], radial[2], sign[2];
    Vector2 m[2], u[2];
    for (int k = 0; k < 2; ++k) {
        Vector2 v(cur[k].x - prev[k].x, cur[k].y - prev[k].y);
        Vector2 p(prev[k].x - o.x, prev[k].y - o.y);
        vLen[k] = Normalize(v, m[k]);
        pLen[k] = Normalize(p, u[k]);
        radial[k] = Dot(v, u[k]);
        // The sign of the cross product tells which way round the midpoint a finger moves. Fingers
        // circling the same way get equal signs and add up; opposite ones cancel.
        sign[k] = v.x * u[k].y - v.y * u[k].x < 0.0f ? -1.0f : 1.0f;
    }
    // Both fingers must move before the mode is chosen or changed; a resting finger has no usable
    // direction. The clamp keeps rounding from pushing the cosine above 1, where acos gives NaN.
    if (vLen[0] > 0.01f && vLen[1] > 0.01f) {
        // The angle between the fingers' motion and the line through them.
        float a = std::acos(Clamp((std::fabs(Dot(m[0], u[0])) + std::fabs(Dot(m[1], u[1]))) * 0.5f, 0.0f, 1.0f));
        // The first choice splits at 45 degrees. Changing over later needs under 18 degrees to
        // reach scale or over 72 to reach turn, so an unsteady motion near the middle does not
        // flip the mode.
        if (mode <= 0) mode = a > 0.7853982f ? GESTURE_TURN : GESTURE_SCALE;
        else if (mode == GESTURE_TURN && a < 0.31415927f) mode = GESTURE_SCALE;
        else if (mode == GESTURE_SCALE && a > 1.2566371f) mode = GESTURE_TURN;
    }
    // Fingers at x -100 and 100 that move 10 in opposite vertical directions have no radial part,
    // so the angle changes by 0.25 * (10 + 10) / 100 = 0.05 in size. Purely radial motion adds
    // nothing.
    if (mode == GESTURE_TURN) {
        // Fingers on one spot give no radius to turn about.
        if (pLen[0] > 0.01f)
            t.rotation += 0.25f * (sign[0] * (vLen[0] - std::fabs(radial[0])) + sign[1] * (vLen[1] - std::fabs(radial[1]))) /
                          pLen[0];
    } else if (mode == GESTURE_SCALE) {
        // With fingers 200 apart horizontally, each moving out by 10, g is 20 / 200 = 0.1 and e is
        // (1, 0): scaleX drops by 0.05 and scaleY stays. A diagonal spread changes both.
        float span = pLen[0] + pLen[1];
        if (span > 0.01f) {
            float g = (radial[0] + radial[1]) / span;
            Vector2 e;
            Vector2 d(u[1].x - u[0].x, u[1].y - u[0].y);
            if (Dot(d, d) < kEpsilon) e = Vector2(0.0f, 0.0f);
            else Normalize(d, e);
            // The lower limit keeps 1 + scale at 0.1 or more, so the pan factor above cannot reach
            // zero or change sign.
            t.scaleX = Clamp(t.scaleX - 0.5f * g * std::fabs(e.x), -0.9f, 1.0f);
            t.scaleY = Clamp(t.scaleY - 0.5f * g * std::fabs(e.y), -0.9f, 1.0f);
        }
    }
}
