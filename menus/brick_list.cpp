/*
 * Drives a horizontal row of skin bricks in which one number, the scroll offset, decides every
 * item's place, size, opacity and text. ProcessMessage turns presses into taps or drags; Drag
 * moves the offset directly, and after release Scroll slows the row and settles it on a target
 * item. Simulate places the items, finds the centred one, stores it as the focus skin, and then
 * advances the scroll. SetPos has to run before Open, because the spacing is taken from the depth
 * ratio it computes. GetItemBox repeats the placement formula for hit tests, so the two must
 * change together.
 */
#include "menus/brick_list.h"

#include <cmath>

#include "effects/brick_skin.h"
#include "foundation/color.h"
#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "graphics/resources.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "menus/brick_customize.h"
#include "shell/game_clock.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/input_device.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/sound.h"
#include "shell/view_state.h"

// One brick in the row with its texts. The clock runs while the item is centred and drives both
// the bounce and the text fade; the offset is its fixed place along the row before scrolling.
struct BrickList::Item {
    BrickSkin look;
    BrickMesh mesh;
    Sprite shadow;
    Sprite lock;
    TextBox name;
    TextBox second;  // always empty
    TextBox status;
    Vector3 offset;
    float opacity;
    float scale;
    float clock;
    int skin;
    bool visible;
    bool statusFlag;  // the status text is in use (clear for the Arcade-unlock skins)
    bool locked;
};

namespace {

const uint32_t kTickSound = 0x0625B640u;
const float kTickCooldown = 0.06f;
// Height of the horizontal plane on which SetPos puts the row.
const float kFloorY = -200.0f;
// Turns a distance per drag step into a speed when the finger lifts.
const float kStep = 0.0125f;
// Has two uses in Scroll: the limit on the speed of settling, and the speed below which a free
// fling may choose its target.
const float kMaxSnapSpeed = 1600.0f;
const float kMaxFling = 8000.0f;
const float kPi = 3.14159265f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The range test lets negative ids such as -1, or a stored id beyond the table, be passed without
// reaching GetSkin.
bool IsFaceSkin(int skin) {
    GameData* data = GameData::GetInstance();
    return skin >= 0 && skin < data->GetSkinCount() && IsFaceMaterial(data->GetSkin(skin).material);
}

// Slot 0 of the touch device, or the message itself without a device.
bool SlotDown(const TouchDevice* touch, const InputMessage& m) {
    if (touch) return TouchDevice::IsDown(touch->current.state[0]);
    return m.type != INPUT_UP;
}

// With a device, a press is new only if the slot is down now and was not down in the saved state,
// so a finger that slides into the row while already down does not start a drag.
bool NewPress(const TouchDevice* touch, const InputMessage& m) {
    if (touch) return TouchDevice::IsDown(touch->current.state[0]) && !TouchDevice::IsDown(touch->saved.state[0]);
    return m.type == INPUT_DOWN;
}

// The camera's rotation with p as its position: a sprite that faces the camera.
Nox::Transform Facing(const Nox::Camera& cam, const Vector3& p) {
    Nox::Transform t = cam.GetTransform();
    t.SetPos(p);
    return t;
}

void InitText(TextBox& t, const char* font, unsigned format, int x, int y, int w, int h) {
    t.SetVertexBuffer(VB::pMenuVB);
    t.SetFont(FindFont(font));
    t.SetShader(SHADER_TEXTURE_MOD_DIFFUSE);
    t.SetFormat(format);
    t.SetBounds(x, y, w, h);
}

}  // namespace

// The copies are made while the resource lock is held, so the caller keeps no pointer into the
// resource. A missing name or another resource type returns false and leaves both outputs
// untouched; either output may be null.
bool CopyModelResource(const wchar_t* name, Nox::Model* model, AnimationData* anim) {
    Resources* res = Resources::GetInstance();
    CriticalSection::BlockLock guard(res->GetLock());
    const ModelResource* r = dynamic_cast<const ModelResource*>(res->FindLocked(name));
    if (!r) return false;
    if (model) *model = r->model;
    if (anim) *anim = r->anim;
    return true;
}

// An index outside the table returns false and leaves the look alone. If only the model is
// missing, the look is still filled from the table with an empty model, and false is returned
// afterwards.
bool InitSmallBrickSkin(int skin, BrickSkin& look) {
    GameData* data = GameData::GetInstance();
    if (skin < 0 || skin >= data->GetSkinCount()) return false;
    const SkinData& s = data->GetSkin(skin);
    CString<wchar_t> name;
    name.Format(L"smallbrick%d", skin);
    Nox::Model model;
    AnimationData anim;
    bool found = CopyModelResource(name.c_str(), &model, &anim);
    look.baseModel = model;
    look.meshModel = model;
    look.skinAnim = anim;
    look.glowAnim = anim;
    look.material = s.material;
    look.shadowFrame = s.shadowFrame;
    look.reflectOpacity = s.reflectOpacity;
    look.InitMesh();
    return found;
}

// The first skin in the table with this material wins. Without a match, only the material is set
// and the meshes are initialised from whatever models the look already holds.
void BrickList::InitBrickSkin(BrickMaterial m, BrickSkin& look) {
    GameData* data = GameData::GetInstance();
    for (int i = 0; i < data->GetSkinCount(); ++i) {
        if (data->GetSkin(i).material == m) {
            InitSmallBrickSkin(i, look);
            return;
        }
    }
    look.material = m;
    look.InitMesh();
}

BrickList::BrickList()
    : pos(0.0f, 0.0f, 0.0f), floorPoint(0.0f, 0.0f, 0.0f), depthRatio(1.0f), open(false), clock(0.0f),
      dragClock(0.0f), tickCooldown(0.0f), center(-1), touchX(0.0f), touchY(0.0f), touchW(0.0f), touchH(0.0f),
      drag(DRAG_NONE), moving(false), dragStep(0.0f), itemCount(0), spacing(0.0f), scroll(0.0f), velocity(0.0f),
      target(-1), steps(), stepCount(0) {}

BrickList::~BrickList() {}

void BrickList::Initialize() {
    open = false;
    clock = dragClock = 0.0f;
    center = -1;
    drag = DRAG_NONE;
    stepCount = 0;
}

// Follows the line from the menu camera through the aim point down to the floor plane, which gives
// the row's anchor. With the camera at y -600 and the aim at y -100, t = 400 / 500 = 0.8. The
// depth ratio is the distance to that anchor in view depths and scales the spacing and brick size.
void BrickList::SetPos(const Vector3& p) {
    pos = p;
    Vector3 cam = g_menuCam.GetPos();
    Vector3 a(p.x, cam.y, cam.z);
    Vector3 b(p.x, p.y, p.z + gViewDepth);
    Vector3 d = b - a;
    // A line level with the camera never meets the floor: keep the point it aims at.
    float t = std::fabs(d.y) > 1e-6f ? (kFloorY - a.y) / d.y : 1.0f;
    floorPoint = a + d * t;
    Vector3 e = floorPoint - a;
    depthRatio = gViewDepth > 0.0f ? std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z) / gViewDepth : 1.0f;
}

int BrickList::GetItemCount() const { return items.Count(); }

int BrickList::GetItemSkin(int item) const {
    if (item < 0 || item >= items.Count()) return -1;
    return items[item].skin;
}

int BrickList::GetItemMaterial(int item) const {
    return item >= 0 && item < items.Count() ? items[item].look.material : -1;
}

// These reference getters need a valid index; the getters that return values check theirs and
// answer -1, false or 0.
BrickMesh& BrickList::GetItemMesh(int item) { return items[item].mesh; }
Sprite& BrickList::GetItemLock(int item) { return items[item].lock; }
TextBox& BrickList::GetItemName(int item) { return items[item].name; }
TextBox& BrickList::GetItemStatus(int item) { return items[item].status; }

bool BrickList::IsItemLocked(int item) const { return item >= 0 && item < items.Count() && items[item].locked; }

float BrickList::GetItemOpacity(int item) const {
    return item >= 0 && item < items.Count() ? items[item].opacity : 0.0f;
}

float BrickList::GetItemClock(int item) const { return item >= 0 && item < items.Count() ? items[item].clock : 0.0f; }

int BrickList::GetCenterSkin() const {
    // There is no centred item when the row is pulled past an end by more than half a spacing.
    // With spacing 80 and scroll -50, the rounding below gives -1, which is clamped to item 0.
    if (center >= 0) return GetItemSkin(center);
    if (items.Count() == 0 || spacing <= 0.0f) return -1;
    // Between two bricks: the nearer one.
    int i = int(std::floor(scroll / spacing + 0.5f));
    if (i < 0) i = 0;
    if (i >= items.Count()) i = items.Count() - 1;
    return items[i].skin;
}

// The face skins and the Arcade-unlock skins are picked by material, so the
// order holds whatever place the table gives them.
void BrickList::BuildOrder(int faceMaterial, Nox::Array<int>& out) {
    // Leaves the list empty for an empty table. Otherwise the order is one face skin, the random
    // entry, the ordinary skins, then the ninja skins. With six skins where 4 is the face and 5
    // the ninja, that is 4, random, 0, 1, 3, 2, 5.
    out.RemoveAll();
    GameData* data = GameData::GetInstance();
    int n = data->GetSkinCount();
    if (n == 0) return;
    int face = -1;
    int firstFace = -1;
    for (int i = 0; i < n; ++i) {
        int m = data->GetSkin(i).material;
        if (!IsFaceMaterial(m)) continue;
        if (firstFace < 0) firstFace = i;
        if (m == faceMaterial) face = i;
    }
    // If the saved material matches no face skin, the first face in the table stands in; with no
    // face skins at all, the random entry leads.
    if (face < 0) face = firstFace;
    out.EnsureCapacity(n + 2);
    if (face >= 0) out.Push(face);
    out.Push(RANDOM_SKIN);
    for (int i = 0; i < n; ++i) {
        int skin = i;
        if (n > 3 && (i == 2 || i == 3)) skin = 5 - i;  // 3 before 2
        int m = data->GetSkin(skin).material;
        if (IsFaceMaterial(m) || m == MATERIAL_NINJA) continue;
        out.Push(skin);
    }
    for (int i = 0; i < n; ++i)
        if (data->GetSkin(i).material == MATERIAL_NINJA) out.Push(i);
}

// Rebuilds the whole row and starts it at rest on the remembered skin. Children are cleared first
// because the customize button may still be attached from an earlier use.
void BrickList::Open(UIElement* parent) {
    RemoveChildren();
    clock = dragClock = 0.0f;
    tickCooldown = 0.0f;
    center = -1;
    drag = DRAG_NONE;
    moving = false;
    stepCount = 0;
    if (GetParent()) GetParent()->RemoveChild(this);
    if (parent) parent->AddChild(this, UI_DEFAULT);

    AnimationData anim;
    GetAnimResource("btn_customize", anim);
    // The sheet holds the lit and the dim look one above the other.
    if (anim.frames <= 1 && anim.height >= 2) {
        anim.dv *= 0.5f;
        anim.height /= 2;
        anim.frames = 2;
        anim.framesX = 1;
        anim.framesY = 2;
    }
    customize.Initialize(VB::pMenuVB, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);

    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    int focus = save->GetUnlockCount() == 1 ? 0 : user.focusSkin;
    spacing = 80.0f * depthRatio;

    Nox::Array<int> order;
    BuildOrder(user.faceMaterial, order);
    items.RemoveAll();
    // Space is reserved before the first push so that items do not move as the array grows; the
    // meshes of a look refer back to that look.
    items.EnsureCapacity(order.Count());
    int start = -1;
    for (int i = 0; i < order.Count(); ++i) {
        items.Push();
        BuildItem(i, order[i]);
        Item& it = items[i];
        // The row holds a single face brick, so a remembered face skin matches it even when the
        // ids differ. If nothing matches, the row starts at item 0.
        if (start < 0 && (it.skin == focus || (IsFaceSkin(focus) && IsFaceSkin(it.skin)))) start = i;
    }
    itemCount = items.Count();
    if (start < 0) start = 0;
    // Setting the centre now makes the first Simulate see no change of centre, so opening plays no
    // tick sound.
    if (itemCount > 0) center = start;

    target = itemCount > 0 ? start : -1;
    // The scroll begins exactly on the target, so the settling speed is zero and the row does not
    // slide in.
    scroll = float(start) * spacing;
    velocity = 0.0f;
    touchX = -384.0f;
    // The strip where a drag may begin runs from 252 above the position to 108 below it.
    touchY = pos.y - 252.0f;
    touchW = 768.0f;
    touchH = 360.0f;

    Parametric curve;
    curve.InitDiffAccel(8.0f, 0.0f, 2.0f, kStep);
    bounce.Reset();
    bounce.SetScale(Vector3(0.5f, 0.5f, 0.5f), Vector3(1.15f, 1.15f, 1.15f), curve, Range<float>(0.0f, 0.8f));

    open = true;
    Simulate(0.0f);
    Frame();
}

// Needs the spacing to be set, since the item's offset is computed from it. Opacity and scale
// start at zero and get their real values in PlaceItem.
void BrickList::BuildItem(int i, int skin) {
    Item& it = items[i];
    GameData* data = GameData::GetInstance();
    GameStrings* strings = GameStrings::GetInstance();
    it.skin = skin;
    if (skin == RANDOM_SKIN) {
        Nox::Model model;
        AnimationData anim;
        CopyModelResource(L"crate", &model, &anim);
        Nox::Transform t;
        t.Scale(Vector3(0.85f * gBrickW, 0.85f * gBrickW, 0.85f * gBrickW));
        // Shifts the crate along z by half of its 0.85 scale factor. Both recalculations below
        // have to follow the vertex change, or normals and mesh data would still describe the old
        // shape.
        t.SetPos(Vector3(0.0f, 0.0f, -0.425f * gBrickW));
        model.ApplyVertexTransform(t);
        model.CalcFinalGeometry();
        model.CalcMeshData();
        it.look.baseModel = model;
        it.look.meshModel = model;
        it.look.skinAnim = anim;
        it.look.glowAnim = anim;
        it.look.material = MATERIAL_BRICK;
        it.look.shadowFrame = 5;
        it.look.reflectOpacity = 0.0f;
        it.name.SetText(strings->Get(L"Random").c_str());
    } else {
        const SkinData& s = data->GetSkin(skin);
        InitBrickSkin(BrickMaterial(s.material), it.look);
    }
    it.look.InitMesh();
    it.offset = Vector3(float(i) * spacing, 0.0f, 0.0f);
    it.visible = true;
    it.clock = 0.0f;
    it.opacity = 0.0f;
    it.scale = 0.0f;
    it.mesh.Initialize(VB::pMenuVB);
    it.mesh.SetSkin(it.look);

    AnimationData anim;
    GetAnimResource("shadows", anim);
    it.shadow.SetVertexBuffer(VB::pMenuVB);
    it.shadow.SetAnimation(anim);
    it.shadow.SetShader(SHADER_DIFFUSE_ALPHA);
    it.shadow.SetColor(0xFF000000u);
    it.shadow.SetOrigin(Vector2(0.5f, 0.5f));
    it.shadow.SetFrame(it.look.shadowFrame);

    GetAnimResource("lock", anim);
    it.lock.SetVertexBuffer(VB::pMenuVB);
    it.lock.SetAnimation(anim);
    it.lock.SetShader(SHADER_TEXTURE_MOD_DIFFUSE);
    it.lock.SetOrigin(Vector2(0.5f, 1.0f));
    it.lock.SetSize(Vector2(anim.width * 0.5f, anim.height * 0.5f));

    InitText(it.name, "duro_med", TF_BOTTOM | TF_CENTER, -256, -64, 512, 64);
    if (skin != RANDOM_SKIN) it.name.SetText(data->GetSkin(skin).name.c_str());
    InitText(it.second, "duro_med", TF_BOTTOM | TF_CENTER, -256, -64, 512, 64);
    InitText(it.status, "duro_small", TF_TOP | TF_CENTER | TF_MULTILINE, -256, 0, 512, 64);
    it.status.SetTextColor(0xFFFFD220u);
    it.status.SetTrackingV(-4.0f);
    // The sign test comes first, so a negative skin id is not looked up in the table.
    bool arcade = skin >= 0 && data->GetSkin(skin).material == MATERIAL_NINJA;
    if (arcade) it.status.SetText(strings->Get(L"ArcadeUnlock").c_str());
    it.statusFlag = !arcade;
    it.locked = skin >= 0 && SaveState::GetInstance()->IsLocked(skin);
}

// The centre is cleared and found again at every step. Items are placed before Scroll runs, so
// they show the offset as it stood at the start of the step.
void BrickList::Simulate(float dt) {
    clock += dt;
    dragClock += dt;
    tickCooldown -= dt;
    int previous = center;
    center = -1;
    for (int i = 0; i < items.Count(); ++i) PlaceItem(items[i], i, dt, previous);

    if (center >= 0) {
        SaveState* save = SaveState::GetInstance();
        UserData user = save->GetUserData();
        // User data is written back only when the centred skin has changed, not at every step.
        if (user.focusSkin != items[center].skin) {
            user.focusSkin = items[center].skin;
            save->SetUserData(user);
        }
    }

    // The frame flips twice per unit of global time: at 1.7, floor(3.4) is 3, which selects frame
    // 1.
    customize.SetFrame(int(std::floor(2.0f * GetGlobalTime())) & 1);
    float lift = gViewDepth > 0.0f ? 26.0f * (floorPoint.z + gViewDepth) / gViewDepth : 0.0f;
    customize.SetPos(Vector3(pos.x, pos.y + lift, pos.z), Vector2(0.5f, 0.0f));

    Scroll(dt);
}

void BrickList::PlaceItem(Item& it, int i, float dt, int previous) {
    const float s4 = spacing * 0.25f;
    float r = it.offset.x - scroll;
    float ar = std::fabs(r);
    it.locked = it.skin >= 0 && SaveState::GetInstance()->IsLocked(it.skin);
    float span = 384.0f * depthRatio - s4;
    // Closeness is 1 near the centre and 0 at 384 depth ratios. With ratio 1 and spacing 80, an
    // item 240 away has d = 1 - 220 / 364 = 0.40 and is fully opaque; at 320 d is 0.18 and opacity
    // 0.70; at 400 it is hidden.
    float d = span > 0.0f ? Clamp(1.0f - (ar - s4) / span, 0.0f, 1.0f) : 0.0f;
    it.opacity = Clamp(4.0f * d, 0.0f, 1.0f);
    it.visible = it.opacity > 0.001f;
    float e = spacing > 0.0f ? Clamp(1.0f - ar / spacing, 0.0f, 1.0f) : 0.0f;

    // The first item within half a spacing takes the centre, so on an exact tie the lower index
    // wins. The cooldown thins out the ticks when a fast fling passes many bricks.
    if (center < 0 && ar <= spacing * 0.5f) {
        center = i;
        it.clock += dt;
        if (i != previous && tickCooldown <= 0.0f) {
            Sound::PostEvent(kTickSound);
            tickCooldown = kTickCooldown;
        }
    } else {
        // Starting slightly below zero restarts the bounce and the fade, with a short delay, each
        // time the item returns to the centre.
        it.clock = -0.02f;
    }

    // The neighbours step aside from the centre.
    float x = floorPoint.x + r + (1.0f - e) * 128.0f * (r < 0.0f ? -1.0f : 1.0f);
    Vector3 at(x, floorPoint.y + it.offset.y, floorPoint.z + it.offset.z);

    // One motion serves every item: its keys are shared, only the clock differs.
    bounce.SetTime(it.clock > 0.0f ? it.clock : 0.0f);
    Nox::Transform t = bounce.Interpolate();
    Nox::Transform base;
    base.RotateZ(-kPi * 0.25f);
    base.Rotate(Vector3(1.0f, 0.0f, 0.0f), kPi * 0.5f);
    base.TransformTransform(t);
    // The position is set before the tilt because the pivot below is given relative to it. The
    // tilt is 45 degrees at the centre and fades to none one spacing away.
    t.SetPos(at);
    t.Rotate(Vector3(1.0f, 0.0f, 0.0f), Vector3(at.x, at.y, at.z - 0.75f * gBrickH), -e * kPi * 0.25f);

    // The size factor runs from 0.25 at the edge to 0.45 at the centre. With d = 0.75, grow is 1 -
    // 0.125 = 0.875 and the factor 0.425.
    float grow = 1.0f - std::pow(1.0f - d, 1.5f);
    float s = gBrickW > 0.0f ? depthRatio * 220.0f / gBrickW * (0.25f + 0.2f * grow) : 0.0f;
    it.scale = s;
    unsigned color = ModulateColor(0xFFBBBBBBu, 0xFFFFFFFFu, d * d);

    // The face brick wears the face the photo skin has now.
    const BrickSkin& photo = GetCustomSkin();
    // The material check limits this to the step after the face has changed; without it the look
    // would be rebuilt at every step.
    if (IsFaceSkin(it.skin) && IsFaceMaterial(photo.material) && it.look.material != photo.material) {
        InitBrickSkin(BrickMaterial(photo.material), it.look);
        it.name.SetText(GameData::GetInstance()->GetSkinFromMaterial(photo.material).name.c_str());
        it.mesh.SetSkin(it.look);
    }

    it.mesh.SetTransform(t);
    it.mesh.SetOpacity(it.opacity);
    it.mesh.SetScale(Vector3(s, s, s));
    it.mesh.SetFloor(at, Vector3(0.0f, -1.0f, 0.0f));

    const Nox::Transform& camT = g_menuCam.GetTransform();
    Vector3 axis = camT.GetRow(0);
    float axisLen = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    float lockScale = axisLen > 0.0f ? 1.5f / axisLen : 2.0f;
    if (lockScale > 2.0f) lockScale = 2.0f;
    it.lock.SetTransform(Facing(g_menuCam, Vector3(x, at.y + 0.1f * s * gBrickW, at.z)));
    it.lock.SetOpacity(it.locked ? it.opacity : 0.0f);
    it.lock.SetColor(color);
    it.lock.SetScale(Vector2(s * lockScale, s * lockScale));

    // Text stays hidden until the clock reaches 0.15 and is full at 0.25; at 0.2 the fade is 0.5.
    // Items off centre have a negative clock, so their fade is 0 and Render skips their texts.
    float fade = Clamp((it.clock - 0.15f) / 0.1f, 0.0f, 1.0f);
    it.name.SetTransform(Facing(g_menuCam, Vector3(x, at.y - 216.0f * s, at.z)));
    it.name.SetFade(fade);
    it.name.SetTextColor(color);
    it.name.SetScale(s);
    it.status.SetTransform(Facing(g_menuCam, Vector3(x, at.y + 16.0f * s, at.z)));
    it.status.SetFade(fade);
    it.status.SetScale(s);
    // A skin unlocked while the row is open loses its status text here; the length test avoids
    // setting an empty text again at every step.
    if (!it.locked && it.status.GetText().GetLength() > 0) it.status.SetText(L"");

    // BuildOrder puts a single face brick in the row, so one item decides whether the button is
    // attached. Its opacity follows that item's clock and is full after 0.3.
    if (IsFaceSkin(it.skin) && !it.locked) {
        customize.SetOpacity(Clamp(it.clock / 0.3f, 0.0f, 1.0f));
        if (center == i) AddChild(&customize, UI_DEFAULT);
        else RemoveChild(&customize);
    }
}

void BrickList::Scroll(float dt) {
    int n = items.Count();
    if (n == 0) return;
    float a = 0.0f;
    if (drag != DRAG_NONE && moving) {
        // During a drag the offset is moved by Drag, and this only keeps the last five steps. The
        // oldest drops out, so the release speed reflects the end of the motion.
        if (stepCount == 5) {
            for (int k = 1; k < 5; ++k) steps[k - 1] = steps[k];
            stepCount = 4;
        }
        steps[stepCount++] = dragStep;
        return;
    }
    if (target >= 0) {
        // The speed is eight times the remaining distance, so the row slows as it arrives: 80 away
        // gives 640. A step of up to 0.125 cannot overshoot the target.
        velocity = Clamp(8.0f * (float(target) * spacing - scroll), -kMaxSnapSpeed, kMaxSnapSpeed);
    } else {
        // Predicts the stopping place an eighth of the speed ahead. With spacing 80, scroll 100
        // and velocity 640, 180 / 80 + 0.5 = 2.75 selects item 2. The target is clamped to the
        // row.
        int b = spacing > 0.0f ? int((scroll + 0.125f * velocity) / spacing + 0.5f) : 0;
        if (std::fabs(velocity) <= kMaxSnapSpeed) {
            target = b < 0 ? 0 : (b > n - 1 ? n - 1 : b);
        } else {
            // Too fast to settle, so the row brakes first, fifteen times harder when the predicted
            // item lies outside the row.
            a = (b >= 0 && b < n) ? -2.0f * velocity : -30.0f * velocity;
        }
    }
    scroll += velocity * dt + a * dt * dt * 0.5f;
    velocity += a * dt;
}

void BrickList::ShowLockedSkin(int skin) {
    for (int i = 0; i < items.Count(); ++i) {
        Item& it = items[i];
        if (it.skin != skin) continue;
        // The centred item, even when a wobbly tap has moved the row a little.
        float x = floorPoint.x + it.offset.x - scroll;
        if (i != center && std::fabs(x - floorPoint.x) > 5.0f) continue;
        // Jumps to the end of the bounce, so name and status show at once. Simulate and Frame then
        // apply that before the popup is opened.
        it.clock = bounce.scaleTime.max;
        Simulate(0.0f);
        Frame();
        if (!it.statusFlag) {
            Nox::Array<ButtonType> buttons;
            buttons.Push(BUTTON_OK);
            popup.Initialize(VB::pMenuVB);
            popup.AddPage(GameStrings::GetInstance()->Get(L"ArcadeUnlockPopup"), buttons);
            popup.Open(GetParent());
        }
        return;
    }
}

// The box is 128 by 200 times the item's scale and reaches 140 scales above the projected point
// and 60 below. At scale 0.5 around (0, 0) it covers x -32 to 32 and y -70 to 30. It relies on the
// scale left by the last PlaceItem.
void BrickList::GetItemBox(int item, float box[4]) const {
    box[0] = box[1] = box[2] = box[3] = 0.0f;
    if (item < 0 || item >= items.Count()) return;
    const Item& it = items[item];
    float r = it.offset.x - scroll;
    float e = spacing > 0.0f ? Clamp(1.0f - std::fabs(r) / spacing, 0.0f, 1.0f) : 0.0f;
    Vector3 p(floorPoint.x + r + (1.0f - e) * 128.0f * (r < 0.0f ? -1.0f : 1.0f), floorPoint.y + it.offset.y,
              floorPoint.z + it.offset.z);
    g_menuCam.GetTransform().GetInverse().TransformPos(p);
    if (p.z <= 0.0f) return;  // behind the camera: nothing to hit
    float f = gViewDepth / p.z;
    float s = it.scale;
    box[0] = p.x * f - 64.0f * s;
    box[1] = p.y * f - 140.0f * s;
    box[2] = 128.0f * s;
    box[3] = 200.0f * s;
}

bool BrickList::ProcessMessage(const InputMessage& m) {
    if (customize.GetButtonReleased()) {
        customize.ResetInput();
        if (UI::pCustomUI) UI::pCustomUI->Open(GetParent());
        return true;
    }
    if (m.type != INPUT_DOWN && m.type != INPUT_UP && m.type != INPUT_MOVE) return false;
    // Other fingers, and messages that come while the button has the focus, are consumed here so
    // they cannot move the row.
    if (m.index != 0 || customize.HasFocus()) return true;

    Nox::Transform camT = g_cam.GetTransform();
    Vector3 camPos = camT.GetPos();
    camPos.x = 0.0f;
    camT.SetPos(camPos);
    Vector3 w = InputToWorld(camT.GetInverse(), m.x, m.y);

    for (int i = 0; i < items.Count(); ++i) {
        float box[4];
        GetItemBox(i, box);
        if (!(w.x >= box[0] && w.x <= box[0] + box[2] && w.y >= box[1] && w.y <= box[1] + box[3])) continue;
        // A press counts as a tap only on a row that is nearly still. On a moving row it falls
        // through to Drag and catches the row instead.
        if (m.type == INPUT_DOWN && drag == DRAG_NONE && std::fabs(velocity) < 50.0f) {
            drag = DRAG_TAP + i;
            pressPoint = w;
            lastPoint = w;  // the first move steps from here, not from an old touch
            return true;
        }
        // The release must be over the item that was pressed. Neither target nor velocity is set
        // here, so Scroll goes on settling a row that the tap nudged.
        if (m.type == INPUT_UP && drag == DRAG_TAP + i) {
            drag = DRAG_NONE;
            if (i == center && items[i].skin >= 0 && SaveState::GetInstance()->IsLocked(items[i].skin))
                ShowLockedSkin(items[i].skin);
            return true;
        }
    }
    return Drag(m, w);
}

// Handles whatever was not a finished tap. A drag must begin with a new press inside the touch
// strip, but a tap already under way also moves the row and becomes a drag after 32 units.
bool BrickList::Drag(const InputMessage& m, const Vector3& w) {
    float q = -depthRatio * (w.x - lastPoint.x);
    if (drag == DRAG_NONE) {
        stepCount = 0;
        bool inside = w.x >= touchX && w.x <= touchX + touchW && w.y >= touchY && w.y <= touchY + touchH;
        if (!(NewPress(touch, m) && inside)) {
            moving = false;
            return false;
        }
        drag = DRAG_MOVE;
        pressPoint = w;
        clock = dragClock = 0.0f;
        // The last point still belongs to an earlier touch, so the first step is forced to zero to
        // avoid a jump.
        q = 0.0f;
    }
    if (drag != DRAG_MOVE && std::fabs(w.x - pressPoint.x) > 32.0f) drag = DRAG_MOVE;
    float end = spacing * float(items.Count() - 1);
    float k = depthRatio > 0.0f ? depthRatio : 1.0f;
    // Dividing by the depth ratio gives back the plain finger distance: 20 to the left scrolls by
    // 17 inside the row and by 5 beyond either end.
    scroll += (q / k) * ((scroll < 0.0f || scroll > end) ? 0.25f : 0.85f);
    moving = true;
    dragStep = q;
    if (m.type == INPUT_UP) {
        target = -1;
        // With recorded steps, the release speed is 0.75 of their mean divided by the step time: a
        // mean of 30 gives 30 * 0.75 / 0.0125 = 1800. Without any, the last movement alone is
        // used.
        float v = q / kStep;
        if (stepCount > 0) {
            float sum = 0.0f;
            for (int i = 0; i < stepCount; ++i) sum += steps[i];
            v = sum / float(stepCount) * 0.75f / kStep;
        }
        velocity = Clamp(v, -kMaxFling, kMaxFling);
    }
    // The device's slot state, when there is one, ends the drag rather than the message type. The
    // releasing message then returns false.
    if (!SlotDown(touch, m)) drag = DRAG_NONE;
    lastPoint = w;
    return drag != DRAG_NONE;
}

void BrickList::Render(Renderer& r) {
    if (!open) return;
    // The view and the depth mode are saved because the row draws with its own camera; both are
    // restored at the end for whatever is drawn next.
    Nox::Transform saved = r.GetTransform(TT_VIEW);
    Nox::Transform view = g_menuCam.GetTransform().GetInverse();
    r.SetTransform(TT_VIEW, view);
    DEPTHTEST depth = r.GetDepthTest();
    r.SetDepthTest(DT_READWRITE);
    Vector3 light = floorPoint + Vector3(0.0f, -500.0f, -800.0f);
    view.TransformPos(light);
    UniformData& u = r.GetUniformData();
    u.SetUniform("u_lightPos", light);
    u.SetUniform("u_lightAmbient", RGBtoVec3(0xFF525252u));
    u.SetUniform("u_lightDiffuse", RGBtoVec3(0xFFFFFFFFu));
    u.SetUniform("u_lightRange", Vector2(1000.0f, 1400.0f));
    for (int i = 0; i < items.Count(); ++i)
        if (items[i].visible) items[i].mesh.Render(r);
    // Locks and texts are drawn after all bricks and without a depth test, so no brick can cover
    // them.
    r.SetDepthTest(DT_OFF);
    for (int i = 0; i < items.Count(); ++i)
        if (items[i].visible && items[i].locked && items[i].opacity > 0.0f) items[i].lock.Render(r);
    for (int i = 0; i < items.Count(); ++i) {
        Item& it = items[i];
        if (!it.visible || it.name.GetFade() <= 0.0f) continue;
        it.name.Render(r);
        if (it.statusFlag) it.second.Render(r);
        it.status.Render(r);
    }
    r.SetDepthTest(depth);
    r.SetTransform(TT_VIEW, saved);
}
