/*
 * Runs the prize machine screen, where gold buys a random locked skin. Open builds the scene and
 * goes straight to paying; Simulate then advances the clocks, the claw and the camera before
 * StepState decides whether to move on. A round goes from waiting through paying, carrying,
 * shaking and unlocking to shown, and from there to another round or to closing. The claw has its
 * own state machine, which StepState polls to time the flash and the shaking. The gold is taken
 * before the claw drops, but the skin is drawn and saved only in Unlock. Many tests compare states
 * with < or >=, so the order of the state values matters.
 */
#include "gameplay/brick_prize.h"

#include <cmath>

#include "foundation/nox_platform.h"
#include "foundation/rng.h"
#include "effects/brick_skin.h"
#include "effects/effect_list.h"
#include "effects/menu_effects.h"
#include "effects/slivers.h"
#include "gameplay/gold_prize.h"
#include "gameplay/grid.h"
#include "gameplay/pause_menu.h"
#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/analytics.h"
#include "shell/capture.h"
#include "shell/game_clock.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/sound.h"
#include "shell/view_state.h"

float gMachineSize = 210.0f;
// Hooks to an element that can stand behind this screen. Each is tested before use; with no
// element Open adds the screen straight to its parent.
ClawBackdrop gClawBackdrop = {nullptr, nullptr, nullptr};

namespace {

const float kPi = 3.14159265f;

// The fixed unsigned type is needed because some ids, SOUND_BURST for one, do not fit a signed
// 32-bit value.
enum : uint32_t {
    SOUND_OPEN = 0x3A67AAA3u,
    SOUND_CLOSE = 0x048AA67Eu,
    SOUND_FLASH = 0x4FD7EA3Du,
    SOUND_BURST = 0x88F2BB53u,
    SOUND_CLAW_MOVE = 0xCBF73FF8u,
    SOUND_CLAW_DROP = 0x8E860F67u,
    SOUND_CLAW_RATCHET = 0xA65F6680u,
    SOUND_CLAW_STOP = 0x446A3C01u,
};

// Jaw angles in radians: about -21.6, -7.2 and -6.3 degrees. Claw::Render turns one jaw by -jaw
// and the other by +jaw, so a single value moves both as mirror images, and 0 is the rest pose.
const float kJawOpen = -0.37699112f;
const float kJawGrip = -0.12566371f;
const float kJawCarry = -0.10995574f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

void SetModel(Nox::Mesh& mesh, const wchar_t* name, VertexBuffer* vb, int shader) {
    mesh.SetVertexBuffer(vb);
    mesh.SetShader(shader);
    const ModelResource* model = FindModel(name);
    // With an unknown name the mesh keeps its buffer and shader but gets no geometry or picture
    // from here.
    if (!model) return;
    mesh.SetMeshData(&model->model.GetMeshData());
    mesh.SetAnimation(ModelPicture(*model));
}

void SetupButton(Button& b, const char* sheet, bool twoFrames) {
    AnimationData anim;
    GetAnimResource(sheet, anim);
    if (twoFrames) SplitTwoFrames(anim);
    b.Initialize(VB::pClawVB, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
}

}  // namespace

// Created in the constructor and deleted in the destructor, so these objects outlive a single
// visit. Initialize and Start reset them for each use instead of making new ones.
struct BrickPrize::Parts {
    BrickSkin skin;
    BrickMesh preview;
    LogoRays rays;
    ShareImage shareImage;
    EffectList<Slivers> slivers;
};

// ------------------------------------------------------------------ the claw

BrickPrize::Claw::Claw()
    : height(0.0f), jaw(0.0f), heading(0.0f), startHeading(0.0f), headingOffset(0.0f), clawState(CLAW_NONE),
      stateTime(0.0f), moveTime(0.0f), moveDuration(0.5f), dropDepth(0.0f), hidden(false) {}

// Makes the claw usable; until then Start ignores it, as the state is CLAW_NONE. The buffer
// argument is not read, the models use VB::pMeshVB. height is the distance the claw hangs above
// point, at rest 1.5 * 210 = 315, and hidden is cleared because the last release left it set.
void BrickPrize::Claw::Initialize(VertexBuffer*, const Vector3& h) {
    SetModel(jawLeft, L"claw1", VB::pMeshVB, SHADER_TEXTURE_LIT);
    SetModel(jawRight, L"claw2", VB::pMeshVB, SHADER_TEXTURE_LIT);
    SetModel(pin, L"claw_pin", VB::pMeshVB, SHADER_TEXTURE_LIT);
    SetModel(wire, L"claw_wire", VB::pMeshVB, SHADER_TEXTURE_LIT);
    home = point = startPoint = targetPoint = h;
    dropDepth = 1.5f * gMachineSize;
    height = dropDepth;
    jaw = 0.0f;
    heading = startHeading = headingOffset = 0.0f;
    clawState = CLAW_HOVER;
    stateTime = 0.0f;
    moveTime = 0.0f;
    moveDuration = 0.5f;
    hidden = false;
    active = true;
}

// Sends the claw from wherever it is now to a place over the given crate. crateSet keeps the
// untouched pose, so that the lift can work out each step from it and no error adds up.
void BrickPrize::Claw::SetCrateTransform(const Nox::Transform& t) {
    crateSet = crate = t;
    startPoint = point;
    targetPoint = Vector3(t.GetPos().x, t.GetPos().y, t.GetPos().z);
    startHeading = heading;
    // A random turn of up to 45 degrees either way, which Hover fades out on the way to the crate.
    headingOffset = (2.0f * g_rngFast.GenerateF32() - 1.0f) * 0.25f * kPi;
    float dx = targetPoint.x - point.x, dz = targetPoint.z - point.z;
    // The claw travels 126 units a second, so 63 units take 0.5 s. The limits keep a tiny move
    // from being instant and a long one from dragging on.
    moveDuration = Clamp(std::sqrt(dx * dx + dz * dz) / (0.6f * gMachineSize), 0.1f, 1.5f);
    moveTime = 0.0f;
    // The sound starts 1.15 s before arrival: a move of 1.5 s delays it by 0.35 s, a shorter one
    // than 1.15 s plays it at once.
    float wait = moveDuration - 1.15f;
    Sound::QueueEvent(SOUND_CLAW_MOVE, 0, wait > 0.0f ? wait : 0.0f);
}

void BrickPrize::Claw::Start(float delay) {
    if (clawState == CLAW_NONE) return;
    float left = moveDuration - moveTime;
    clawState = CLAW_DROP;
    // Held back while the claw still drives to its crate, never by more than 0.85 s.
    stateTime = -delay - Clamp(left, 0.0f, 0.85f);
    jaw = 0.0f;
    Sound::QueueEvent(SOUND_CLAW_DROP, 0, delay);
    Sound::QueueEvent(SOUND_CLAW_RATCHET, 0, -stateTime);
}

void BrickPrize::Claw::Hover(float dt) {
    moveTime += dt;
    float t = moveDuration > 0.0f ? Clamp(moveTime / moveDuration, 0.0f, 1.0f) : 1.0f;
    // Two cosine curves nested give a soft start and stop: a quarter of the time covers about 5
    // percent of the way, half the time exactly half.
    float p = 0.5f - 0.5f * std::cos(kPi * (0.5f - 0.5f * std::cos(kPi * t)));
    point.x = startPoint.x + (targetPoint.x - startPoint.x) * p;
    point.z = startPoint.z + (targetPoint.z - startPoint.z) * p;
    point.y = targetPoint.y;
    float dx = targetPoint.x - point.x, dz = targetPoint.z - point.z;
    // At the target the direction has no length, and atan2 of two zeros would snap the claw to a
    // fixed heading, so the last good heading is kept.
    if (dx * dx + dz * dz > 1e-6f) heading = std::atan2(dz, dx) + 0.5f * kPi + headingOffset * (1.0f - p);
}

// Each call handles one state and changes it at most once, so StepState, which runs after each
// call, gets to see the states it waits for. A negative stateTime is a pause that counts up to 0.
void BrickPrize::Claw::Simulate(float dt) {
    if (!active) return;
    switch (clawState) {
    case CLAW_HOVER:
        Hover(dt);
        height = dropDepth;
        break;
    case CLAW_DROP: {
        stateTime += dt;
        if (stateTime < 0.0f) {
            Hover(dt);
            height = dropDepth;
            break;
        }
        float t = Clamp(stateTime / 0.65f, 0.0f, 1.0f);
        // Fast at first, then braking: halfway through the 0.65 s, e is 0.75 and the claw hangs
        // 78.75 of its 315 units above the crate.
        float e = 1.0f - (1.0f - t) * (1.0f - t);
        height = dropDepth * (1.0f - e);
        jaw = kJawOpen * t;
        if (stateTime >= 0.65f) {
            clawState = CLAW_GRIP;
            stateTime = 0.0f;
            Sound::PostEvent(SOUND_CLAW_STOP, 0);
        }
        break;
    }
    case CLAW_GRIP: {
        stateTime += dt;
        float t = Clamp(stateTime / 0.1f, 0.0f, 1.0f);
        jaw = kJawOpen + (kJawGrip - kJawOpen) * t;
        if (stateTime >= 0.1f) {
            clawState = CLAW_LIFT;
            // The closed claw holds still for a quarter of a second before it lifts, and the
            // ratchet sound is queued by the same amount to start with the movement.
            stateTime = -0.25f;
            Sound::QueueEvent(SOUND_CLAW_RATCHET, 0, 0.25f);
        }
        break;
    }
    case CLAW_LIFT: {
        stateTime += dt;
        float t = Clamp(stateTime / 0.75f, 0.0f, 1.0f);
        // The climb speeds up to 5 * 210 = 1050 units, with 262.5 of them done at half time. Claw
        // and crate use the same rise, so the crate stays in the jaws.
        float rise = 5.0f * gMachineSize * t * t;
        height = rise;  // y points down: the claw goes up with its crate
        crate = crateSet;
        crate.SetPos(crateSet.GetPos() - Vector3(0.0f, rise, 0.0f));
        if (stateTime >= 0.75f) {
            clawState = CLAW_RETURN;
            stateTime = -0.2f;
        }
        break;
    }
    case CLAW_RETURN: {
        stateTime += dt;
        float t = Clamp(stateTime / 0.75f, 0.0f, 1.0f);
        float up = 5.0f * gMachineSize * (1.0f - t) * (1.0f - t);
        // Claw and crate come back down over home from 1050 units up, the crate turning from 36
        // degrees to 0. Its place is set last, after the turn, so it matches point. At t = 1 up is
        // exactly 0, which leaves the crate at rest for the shaking.
        crate = crateSet;
        crate.SetPos(Vector3(0.0f, 0.0f, 0.0f));
        crate.Rotate(Vector3(0.0f, 1.0f, 0.0f), 0.2f * kPi * (1.0f - t * t));
        crate.SetPos(Vector3(home.x, -up, 0.0f));
        point = Vector3(home.x, -up, 0.0f);
        height = 0.0f;
        jaw = kJawCarry;
        if (stateTime >= 0.75f) {
            clawState = CLAW_RELEASE;
            stateTime = 0.0f;
            Sound::PostEvent(SOUND_CLAW_STOP, 0);
        }
        break;
    }
    case CLAW_RELEASE: {
        stateTime += dt;
        // The jaws close a share of the gap per step; the clamp keeps a long step from swinging
        // them past the open angle.
        jaw += (kJawOpen - jaw) * Clamp(20.0f * dt, 0.0f, 1.0f);
        height = 5.0f * gMachineSize * Clamp(stateTime / 0.5f, 0.0f, 1.0f);
        if (stateTime >= 0.5f) {
            clawState = CLAW_HOVER;
            stateTime = 0.0f;
            // All three points go home and the move counts as finished, so that Hover holds the
            // claw there. It stays hidden until Initialize runs for the next round.
            point = startPoint = targetPoint = home;
            moveTime = moveDuration;
            height = dropDepth;
            hidden = true;
        }
        break;
    }
    default:
        break;
    }
}

void BrickPrize::Claw::Render(Renderer& r) {
    if (!active || hidden) return;
    Nox::Transform base;
    base.RotateY(heading);
    // y points down, so subtracting height puts the claw above its point.
    base.SetPos(point - Vector3(0.0f, height, 0.0f));
    pin.SetTransform(base);
    pin.SetScale(Vector3(1.0f, 1.0f, 1.0f));
    pin.Render(r);
    // The wire reaches up out of the machine.
    float length = height + 3.0f * gMachineSize;
    wire.SetTransform(base);
    // The wire is stretched along y, and a floor of 1 keeps the scale from reaching zero or
    // turning over.
    wire.SetScale(Vector3(1.0f, length > 1.0f ? length : 1.0f, 1.0f));
    wire.Render(r);
    Nox::Transform left = base, right = base;
    left.RotateZ(-jaw);
    right.RotateZ(jaw);
    jawLeft.SetTransform(left);
    jawLeft.Render(r);
    jawRight.SetTransform(right);
    jawRight.Render(r);
}

// ------------------------------------------------------------------ BrickPrize

BrickPrize::BrickPrize()
    : vb(nullptr), prevFocus(nullptr), parts(new Parts), machinePos(1280.0f, 0.0f, 0.0f), camPos(1280.0f, 0.0f, 0.0f),
      state(0), clock(0.0f), stateTime(0.0f), age(0.0f), crateOpacity(1.0f), prize(-1), target(0), shake(0.0f),
      captured(false), raysShown(false), availableBefore(0), flashOpacity(0.0f), capturing(false), thumbnailShown(false), captureCount(0) {}

BrickPrize::~BrickPrize() { delete parts; }

// Runs on each Open, so what it fills must be emptied first: without RemoveAll the sliver list
// would grow with each visit. It leaves the screen closed, and Start brings it to life.
void BrickPrize::Initialize() {
    vb = VB::pClawVB;
    AnimationData anim;
    GetAnimResource("bg_floor", anim);
    floor.SetVertexBuffer(vb);
    floor.SetAnimation(anim);
    floor.SetShader(SHADER_TEXTURE);
    floor.SetOrigin(Vector2(0.5f, 0.9f));
    floor.SetColor(0x119DFFu);
    floor.SetUVScale(Vector2(6.0f, 16.0f));
    floor.SetSize(Vector2(6.0f * float(anim.width), 16.0f * float(anim.height)));
    flash.SetVertexBuffer(vb);
    flash.SetAnimation(AnimationData());
    flash.SetShader(SHADER_DIFFUSE);
    flash.SetColor(0xFFFFFFu);
    flash.SetOrigin(Vector2(0.5f, 0.5f));
    // The flash is centred and 12 units larger than the screen both ways, which leaves 6 to spare
    // at each edge.
    flash.SetSize(Vector2(gMaxPos.x - gMinPos.x + 12.0f, gMaxPos.y - gMinPos.y + 12.0f));
    flash.SetOpacity(0.0f);
    flashOpacity = 0.0f;

    EffectList<Slivers>& slivers = parts->slivers;
    slivers.RemoveAll();
    slivers.Push(kSlivers);
    GetAnimResource("crate_slivers", anim);
    for (int i = 0; i < slivers.Count(); ++i) {
        slivers[i].Initialize(vb);
        slivers[i].SetAnimation(anim);
    }
    parts->rays.Initialize(vb);
    parts->rays.active = false;

    SetModel(machine, L"machine", VB::pMeshVB, SHADER_TEXTURE_LIT_ALPHA);
    SetModel(handle, L"handle", VB::pMeshVB, SHADER_REFLECT_LIT);
    SetModel(crateModel, L"crate", VB::pMeshVB, SHADER_TEXTURE_LIT);

    nameText.SetVertexBuffer(vb);
    nameText.SetFont(FindFont("duro_large"));
    nameText.SetFormat(36);
    nameText.SetBounds(-256, -64, 512, 128);
    nameText.SetText(L"");
    unlockedText.SetVertexBuffer(vb);
    unlockedText.SetFont(FindFont("duro_large"));
    unlockedText.SetFormat(36);
    unlockedText.SetBounds(-256, -64, 512, 128);
    unlockedText.SetShader(SHADER_TEXTURE_MOD_DIFFUSE);
    unlockedText.SetTextColor(0xFF54FF00u);
    unlockedText.SetScale(0.55f);
    unlockedText.SetText(GameStrings::GetInstance()->Get(L"Unlocked").c_str());

    SetupButton(winButton, "btn_winprize", true);
    SetupButton(okayButton, "btn_okaywide", false);
    SetupButton(backButton, "btn_back", false);
    SetupButton(shareButton, "btn_share", false);
    AnimationData again;
    GetAnimResource("btn_winprize", again);
    SplitTwoFrames(again);
    againButton.Initialize(vb, again, GameStrings::GetInstance()->Get(L"WinPrize").c_str(),
                           Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);
    state = STATE_CLOSED;
}

UIElement* BrickPrize::Backdrop() const { return gClawBackdrop.element; }

// The old content and the old parent are let go before anything is added, so reopening does not
// leave the screen in two places. The places are set before Start, because BuildMachine and the
// claw take theirs from machinePos.
void BrickPrize::Open(UIElement* parent) {
    RemoveChildren();
    Initialize();
    Sound::PostEvent(SOUND_OPEN, 0);
    UIElement* backdrop = Backdrop();
    if (GetParent()) GetParent()->RemoveChild(this);
    if (backdrop && parent) {
        if (gClawBackdrop.startEmpty) gClawBackdrop.startEmpty(backdrop);
        parent->AddChild(backdrop);
        backdrop->AddChild(this);
    } else if (parent) {
        parent->AddChild(this);
    }
    // Reopening while this screen already holds the focus must not record the screen itself, or
    // Close would hand the focus back to it.
    if (GetInputFocus() != this) prevFocus = GetInputFocus();
    SetInputFocus(this);
    SetRenderFocus(backdrop ? backdrop : this);

    machinePos = Vector3(1280.0f, 0.0f, 0.0f);
    camPos = machinePos;
    goldUI.Open(this);
    flashOpacity = 0.0f;
    flash.SetOpacity(0.0f);
    flash.SetPos(machinePos);
    winButton.SetPos(Vector3(machinePos.x, gMaxPos.y - 32.0f, 0.0f), Vector2(0.5f, 1.0f));
    backButton.SetPos(Vector3(machinePos.x + gMinPos.x + 8.0f, gMinPos.y + 8.0f, 0.0f), Vector2(0.0f, 0.0f));
    nameText.SetPos(Vector3(machinePos.x, gMinPos.y + 200.0f, 0.0f));
    unlockedText.SetPos(Vector3(machinePos.x, gMinPos.y + 270.0f, 0.0f));
    Start();
    // The machine plays at once.
    state = STATE_PAYING;
    // Start has just added the win button and set the waiting state; both are undone here. The
    // payment itself happens in StepState on the next Simulate.
    RemoveChild(&winButton);
}

void BrickPrize::RemoveButtons() {
    RemoveChild(&parts->shareImage);
    RemoveChild(&winButton);
    RemoveChild(&okayButton);
    RemoveChild(&backButton);
    RemoveChild(&shareButton);
    RemoveChild(&againButton);
}

// Begins a fresh round, for Open and for playing again. The order counts: BuildMachine places the
// machine and the crates, the claw takes its home from the machine, and PickTarget needs both,
// since initialising the claw afterwards would wipe its target. flashOpacity is left alone, so a
// round started behind the full flash fades into view.
void BrickPrize::Start() {
    RemoveButtons();
    AddChild(&winButton);
    AddChild(&backButton);
    BuildMachine();
    state = STATE_WAITING;
    clock = stateTime = age = 0.0f;
    crateOpacity = 1.0f;
    prize = -1;
    captured = false;
    thumbnailShown = false;
    raysShown = false;
    shake = 0.0f;
    claw.Initialize(VB::pMeshVB, machine.GetPos());
    PickTarget();
    parts->rays.active = false;
    parts->preview.Initialize(vb);
    // At scale zero the preview is invisible until Unlock sets it to 1.
    parts->preview.SetScale(Vector3(0.0f, 0.0f, 0.0f));
    parts->preview.SetFloor(Vector3(0.0f, 1000.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f));
}

void BrickPrize::BuildMachine() {
    float m = gMachineSize;
    Vector3 base(machinePos.x, -200.0f - m, 0.05f * gViewDepth);
    // The distance between crates: 210 / 3 * 1.3 = 91 units. Layers of 16, 16 and 4 make 36
    // crates.
    float pitch = m / 3.0f * 1.3f;
    static const int layers[3] = {4, 4, 2};
    crates.RemoveAll();
    crates.EnsureCapacity(kMaxCrates);
    targets.RemoveAll();
    for (int i = 0; i < 3; ++i) {
        int c = layers[i];
        // Centres each layer on the machine: with 4 columns e is -1.5, so they sit at -136.5,
        // -45.5, 45.5 and 136.5; with 2 they sit at -45.5 and 45.5.
        float e = 0.5f - 0.5f * float(c);
        for (int j = 0; j < c * c; ++j) {
            float r1 = g_rng.GenerateF32(), r2 = g_rng.GenerateF32();
            Nox::Transform t;
            t.RotateX(0.5f * kPi);
            t.Rotate(Vector3(0.0f, 1.0f, 0.0f), (2.0f * r1 - 1.0f) * 0.05f * kPi);
            // The higher the layer, the untidier it lies: up to 18, 36 and 54 degrees either way.
            t.Rotate(Vector3(0.0f, 0.0f, 1.0f), (0.1f * float(i) + 0.1f) * (2.0f * r2 - 1.0f) * kPi);
            int col = j % c, row = j / c;
            t.SetPos(Vector3(base.x + pitch * (e + float(col)), base.y - pitch * (0.5f + float(i)),
                             base.z + pitch * (e + float(row))));
            crates.Push(crateModel);
            Nox::Mesh& crate = crates[crates.Count() - 1];
            crate.SetTransform(t);
            crate.SetScale(Vector3(0.85f * pitch, 0.85f * pitch, 0.85f * pitch));
            crate.SetOpacity(1.0f);
            bool outer = col == 0 || row == 0 || col == c - 1 || row == c - 1;
            // The claw may take only crates with nothing on top. The 2 by 2 top layer covers the
            // inner four of the layer below, so the outer 12 and the top 4 remain, 16 in all.
            if ((i == 1 && outer) || i == 2) targets.Push(crates.Count() - 1);
        }
    }
    machine.SetPos(base);
    // The handle turns about its own pivot, which its model keeps as its place.
    const ModelResource* handleModel = FindModel(L"handle");
    handle.SetPos(handleModel ? base + handleModel->model.GetTransform().GetPos() : base);
}

void BrickPrize::PickTarget() {
    // With no targets, Count() - 1 would turn into a huge unsigned bound, so the old target is
    // kept instead.
    if (targets.Count() == 0) return;
    target = targets[int(g_rng.GenerateU32(0, uint32_t(targets.Count() - 1)))];
    claw.SetCrateTransform(crates[target].GetTransform());
}

// Draws a locked skin with a chance in proportion to its prizeCount, or -1 when none is left.
// available receives the number of skins in the draw, even when that is 0. Nothing is unlocked
// here. Both loops must skip by the same test, otherwise k would run against a different total.
int BrickPrize::DrawPrize(IRNG& rng, int* available) {
    const GameData* data = GameData::GetInstance();
    const SaveState* save = SaveState::GetInstance();
    int total = 0, skins = 0;
    for (int i = 0; i < data->GetSkinCount(); ++i) {
        if (!save->IsLocked(i) || data->GetSkin(i).prizeCount <= 0) continue;
        total += data->GetSkin(i).prizeCount;
        ++skins;
    }
    if (available) *available = skins;
    if (total <= 0) return -1;
    // The same pick as a list holding each skin prize-count times.
    int k = int(rng.GenerateU32(0, uint32_t(total - 1)));
    for (int i = 0; i < data->GetSkinCount(); ++i) {
        if (!save->IsLocked(i) || data->GetSkin(i).prizeCount <= 0) continue;
        k -= data->GetSkin(i).prizeCount;
        if (k < 0) return i;
    }
    return -1;
}

// Takes the price, or changes nothing and returns false, on which StepState closes the screen.
// user is a copy, so the new gold and the flag count only once SetUserData has run.
bool BrickPrize::Pay() {
    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    // Never below zero, and never for nothing to win.
    if (user.gold < kPrizeCost || save->GetAvailPrizeCount() <= 0) return false;
    // Read before the flag is set below; afterwards a first play could no longer be told from a
    // later one.
    bool played = (user.flags & UserFlag::PrizePlayed) != 0;
    user.gold -= kPrizeCost;
    user.flags |= UserFlag::PrizePlayed;
    save->SetUserData(user);
    Analytics::Event e = CreateEvent("WinPrize", 0x1801);
    Analytics::LogEvent(e);
    if (!played) {
        e.name = "FirstWinPrize";
        Analytics::LogEvent(e);
    }
    return true;
}

// Settles the round: draws the skin, unlocks and selects it, saves, and swaps the crate for the
// preview. The draw must precede the unlocking, because DrawPrize considers only locked skins.
// With nothing left, prize is -1 and the name, rays and share button are left out.
void BrickPrize::Unlock() {
    SaveState* save = SaveState::GetInstance();
    prize = DrawPrize(g_rngPrize, &availableBefore);
    if (prize >= 0) {
        save->Unlock(prize, BRICK_SOURCE_PRIZE);
        UserData user = save->GetUserData();
        user.selectedSkin = prize;
        user.focusSkin = prize;
        save->SetUserData(user);
        nameText.SetText(GameData::GetInstance()->GetSkin(prize).name.c_str());
        ShowPreview(GameData::GetInstance()->GetSkin(prize));
    } else {
        nameText.SetText(L"");
    }
    SaveGameData();
    Burst();
    Sound::PostEvent(SOUND_BURST, 0);

    float bottom = gMaxPos.y;
    shareButton.SetPos(Vector3(machinePos.x - 24.0f, bottom - 48.0f, 0.0f), Vector2(1.0f, 1.0f));
    okayButton.SetPos(Vector3(machinePos.x + 24.0f, bottom - 48.0f, 0.0f), Vector2(0.0f, 1.0f));
    if (prize >= 0) AddChild(&shareButton);
    AddChild(&okayButton);
    // availableBefore still counts the skin just won, so 2 means that one more can be won. Another
    // round is offered only then, and only if the gold covers it.
    if (availableBefore > 1 && save->GetUserData().gold >= kPrizeCost) {
        float h = float(winButton.GetAnimation().height);
        // The pair (label, then button) draws left of its point; centre it on the machine.
        float w = float(againButton.GetButton().GetAnimation().width);
        float label = float(againButton.GetLabel().GetTextWidth()) * againButton.GetLabel().GetScale();
        float x = machinePos.x - 0.5f * (12.0f + w - label) + w + 34.0f;
        againButton.SetPos(Vector3(x, bottom - 32.0f - 1.5f * h - 16.0f, 0.0f));
        AddChild(&againButton);
    }
    // The burst crate is no longer drawn, but grabbed stays in use as the place for the rays and
    // the preview.
    grabbed.SetShader(SHADER_NONE);
    raysShown = prize >= 0;
    if (raysShown) {
        parts->rays.SetPos(grabbed.GetPos() - Vector3(0.0f, 0.25f * gBrickW, 0.0f));
        parts->rays.SetScale(0.4f);
    }
    parts->preview.SetScale(Vector3(1.0f, 1.0f, 1.0f));
}

void BrickPrize::ShowPreview(const SkinData& s) {
    SetPreviewSkin(s, parts->skin);
    parts->preview.SetSkin(parts->skin);
    parts->preview.SetPos(grabbed.GetPos());
}

// The crate bursts into slivers on a small grid around it.
void BrickPrize::Burst() {
    EffectList<Slivers>& slivers = parts->slivers;
    int count = slivers.Count();
    if (count == 0) return;
    // The nearest whole root gives an almost square grid: 12 slivers make 3 columns and 4 rows.
    int columns = int(std::sqrt(float(count)) + 0.5f);
    int rows = count / columns;
    Vector3 centre = grabbed.GetPos();
    for (int i = 0; i < count; ++i) {
        int col = i % columns, row = i / columns;
        // Spreads the columns from 0 to 1; a single column sits in the middle, which also avoids
        // dividing by zero. With 3 columns the slivers start at -64, 0 and 64 from the centre,
        // each moved by up to 32 at random.
        float fx = columns > 1 ? float(col) / float(columns - 1) : 0.5f;
        float fy = rows > 1 ? float(row) / float(rows - 1) : 0.5f;
        Vector3 p(centre.x - 64.0f + 128.0f * fx + 32.0f * (2.0f * g_rngFast.GenerateF32() - 1.0f),
                  centre.y - 64.0f + 128.0f * fy + 32.0f * (2.0f * g_rngFast.GenerateF32() - 1.0f), centre.z);
        float size = 1.3f + 0.4f * g_rngFast.GenerateF32();
        slivers[i].Start(p, Vector3(0.0f, 200.0f, 0.0f), size, 1.0f, 0.0f);
    }
}

void BrickPrize::Close() {
    state = STATE_CLOSED;
    g_cam.SetPos(Vector3(0.0f, 0.0f, -gViewDepth));
    Sound::PostEvent(SOUND_CLOSE, 0);
    // Focus and root are looked up while the screen is still in the tree, before RemoveChild cuts
    // it off. The focus goes back only if this screen still holds it, so one taken by another
    // element is respected.
    bool held = GetParent() && GetInputFocus() == this;
    UIElement* root = GetRoot();
    UIElement* backdrop = Backdrop();
    if (GetParent()) GetParent()->RemoveChild(this);
    if (backdrop && gClawBackdrop.close) gClawBackdrop.close(backdrop);
    if (held) {
        root->SetInputFocus(prevFocus);
        root->SetRenderFocus(nullptr);
    }
}

// Does the work of the current state and moves on when its time is up. Simulate calls it after the
// claw has moved, so the claw state tested here is this step's.
void BrickPrize::StepState(float dt) {
    switch (state) {
    case STATE_WAITING:
        if (clock <= 0.0f) break;
        // The claw wanders over the top crates.
        if (claw.GetState() == Claw::CLAW_HOVER && !claw.IsMoveDone()) clock = 0.2f;
        if (clock > 0.75f) {
            PickTarget();
            clock = 0.0f;
        }
        break;
    case STATE_PAYING:
        if (!Pay()) {
            RemoveButtons();
            state = STATE_CLOSING;
            break;
        }
        // The copy is taken before the original is hidden, or the copy would be invisible too.
        // From here on grabbed stands in for the crate, and the one in the heap must not show a
        // second time.
        grabbed = crates[target];
        crates[target].SetShader(SHADER_NONE);
        claw.SetCrateTransform(crates[target].GetTransform());
        claw.Start(0.0f);
        RemoveButtons();
        state = STATE_CARRYING;
        clock = 0.0f;
        break;
    case STATE_CARRYING:
        grabbed.SetTransform(claw.GetCrateTransform());
        grabbed.SetOpacity(1.0f);
        // Once the claw is out of sight above, the crate takes the size of a brick and the flash
        // rises to full in 0.15 s. The return lasts 0.95 s with its pause, which leaves time for
        // the swap.
        if (claw.GetState() >= Claw::CLAW_RETURN) {
            grabbed.SetScale(Vector3(gBrickH, gBrickH, gBrickH));
            flashOpacity += dt / 0.15f;
            if (flashOpacity >= 1.0f) {
                flashOpacity = 1.0f;
                crates.RemoveAll();  // the machine empties behind the flash
            }
        }
        // The crate has come down and the jaws are opening. Leaving the carrying state also lets
        // the flash fade, as the last line of this method lowers it again.
        if (claw.GetState() > Claw::CLAW_RETURN) {
            state = STATE_SHAKING;
            clock = 0.0f;
            age = 0.0f;
            shake = 0.0f;
            Sound::PostEvent(SOUND_FLASH, 0);
        }
        break;
    case STATE_SHAKING:
        // shake runs from 0 to 1 in 0.85 s and sets the strength of the wobble that Render draws.
        shake = Clamp(age / 0.85f, 0.0f, 1.0f);
        if (clock >= 0.85f) {
            state = STATE_UNLOCKING;
            clock = 0.0f;
            age = 0.0f;
        }
        break;
    case STATE_UNLOCKING:
        // This state lasts a single step, so a round draws and saves one prize.
        Unlock();
        state = STATE_SHOWN;
        clock = 0.0f;
        break;
    case STATE_SHOWN:
        if (clock >= 0.685f && !thumbnailShown) {
            thumbnailShown = true;
            // The picture is taken before the thumbnail joins the tree, so the thumbnail is not in
            // it. If the player has already shared, that picture is used.
            if (!captured) CaptureUnlock();
            float x = machinePos.x - 248.0f;
            parts->shareImage.Initialize(g_shareIcon, Vector3(x + 64.0f, gMaxPos.y - 144.0f, 0.0f),
                                         Vector3(x, gMaxPos.y - 80.0f, 0.0f), 0.0f);
            AddChild(&parts->shareImage);
            // The thumbnail glides in past the buttons: they draw after it,
            // so their labels stay whole.
            UIElement* const buttons[] = {&shareButton, &okayButton, &againButton};
            for (UIElement* b : buttons)
                if (HasElement(b)) {
                    RemoveChild(b);
                    AddChild(b);
                }
        }
        break;
    case STATE_AGAIN:
        flashOpacity += dt / 0.15f;
        if (flashOpacity >= 1.0f) {
            flashOpacity = 1.0f;
            // Start rebuilds the machine behind the full flash and returns to waiting.
            Start();
        }
        break;
    case STATE_CLOSING:
        Close();
        break;
    default:
        break;
    }
    // The two states left out raise the flash themselves; fading here as well would work against
    // them. Elsewhere it is gone after 0.2 s.
    if (state != STATE_CARRYING && state != STATE_AGAIN) flashOpacity = Clamp(flashOpacity - dt / 0.2f, 0.0f, 1.0f);
}

// Does nothing while the screen is closed. The claw moves before StepState reads it, and the flash
// takes its opacity afterwards, so both show this step's result.
void BrickPrize::Simulate(float dt) {
    if (state < STATE_WAITING) return;
    stateTime += dt;
    clock += dt;
    if (state >= STATE_SHAKING) age += dt;
    claw.Simulate(dt);
    if (state >= STATE_WAITING && state <= 9) {
        float k = Clamp(8.0f * dt, 0.0f, 1.0f);
        // The goal lies 25.6 units beyond the machine and x is capped at the machine, so a camera
        // coming from the left arrives there instead of creeping ever closer.
        Vector3 goal(machinePos.x + 0.02f * 1280.0f, machinePos.y, machinePos.z);
        camPos += (goal - camPos) * k;
        if (camPos.x > machinePos.x) camPos.x = machinePos.x;
    }
    StepState(dt);
    flash.SetOpacity(flashOpacity);
    parts->slivers.Simulate(dt);
    if (parts->rays.active) parts->rays.Simulate(dt);
    // Swaps the button frames every half second.
    int blink = int(std::floor(2.0f * GetGlobalTime())) % 2;
    shareButton.SetFrame(blink);
    winButton.SetFrame(blink);
}

void BrickPrize::Frame() {
    parts->slivers.Frame();
    if (parts->rays.active) parts->rays.Frame();
    // The shared camera is moved only while this screen has the focus, so it does not pull the
    // view away from another screen that has taken over.
    if (state >= STATE_WAITING && GetParent() && GetInputFocus() == this)
        g_cam.SetPos(Vector3(camPos.x, camPos.y, camPos.z - gViewDepth));
}

// Draws in two settings: crates, machine and handle while crates exist, and the lone crate or
// prize once the machine has been emptied behind the flash. The view and depth test found on entry
// are put back, because the caller goes on drawing with the same renderer.
void BrickPrize::Render(Renderer& r) {
    if (state < STATE_WAITING) return;
    Nox::Transform view = r.GetTransform(TT_VIEW);
    DEPTHTEST depth = r.GetDepthTest();
    bool full = crates.Count() > 0;
    // The backdrop keeps the menu camera over the machine; without it the
    // game camera, which the screen moves there itself, sees it.
    if (full && Backdrop()) r.SetTransform(TT_VIEW, g_menuCam.GetTransform().GetInverse());
    // The light hangs 400 units above the grabbed crate, or above the machine before there is one.
    // It is transformed by the view, so the view must be chosen first.
    Vector3 light = (state >= STATE_CARRYING ? grabbed.GetPos() : machine.GetPos()) - Vector3(0.0f, 400.0f, 0.0f);
    if (!full) light.z -= 200.0f;
    r.GetTransform(TT_VIEW).TransformPos(light);
    SetLights(r, light, 0x868EADu, 0xFFFFFFu, full ? 300.0f : 500.0f, full ? 500.0f : 600.0f);
    r.SetDepthTest(DT_READWRITE);
    for (int i = 0; i < crates.Count(); ++i) {
        crates[i].SetOpacity(crateOpacity);
        crates[i].Render(r);
    }
    if (state == STATE_SHAKING) {
        // The swing grows with s, while w passes through four full waves. At s = 1 w is back at 0
        // and just the steady tilt of about 14.5 degrees remains. The claw no longer changes its
        // crate transform by now, so each frame starts from the same pose.
        float s = shake, w = std::sin(8.0f * kPi * s);
        Nox::Transform t = claw.GetCrateTransform();
        Vector3 p = t.GetPos();
        t.SetPos(Vector3(0.0f, 0.0f, 0.0f));
        t.Rotate(Vector3(1.0f, 0.0f, 0.0f), s * (w * kPi / 180.0f - 0.0804f * kPi));
        t.Rotate(Vector3(0.0f, 1.0f, 0.0f), 0.1745f * s * w);
        t.Rotate(Vector3(0.0f, 0.0f, 1.0f), 0.0698f * s * w);
        t.SetPos(p);
        grabbed.SetTransform(t);
    }
    if (state >= STATE_UNLOCKING) {
        // Tumbles out of the crate in front of the rays.
        r.SetDepthTest(DT_OFF);
        if (raysShown) parts->rays.Render(r);
        r.SetDepthTest(DT_READWRITE);
        // u falls from 1 to 0 in the first second. The cubed term unwinds one and a half turns and
        // dies out, after which the prize keeps turning by a quarter turn a second.
        float u = 1.0f - Clamp(age, 0.0f, 1.0f);
        Nox::Transform t;
        t.Rotate(Vector3(1.0f, 0.0f, 0.0f), 0.5f * kPi - 0.25f * kPi * (1.0f - u * u));
        t.Rotate(Vector3(0.0f, 0.0f, 1.0f), 0.5f * kPi * age - 3.0f * kPi * u * u * u);
        t.SetPos(grabbed.GetPos());
        parts->preview.SetTransform(t);
        parts->preview.Render(r);
    }
    // From the shown state on the preview takes the place of the crate.
    if (state >= STATE_CARRYING && state < STATE_SHOWN) grabbed.Render(r);
    // Slivers and claw stay out of the shared picture.
    if (!capturing) {
        parts->slivers.Render(r);
        claw.Render(r);
    }
    if (full) {
        float angle = 0.2f * kPi;
        // Throws the handle from 36 degrees to -36 in half a second, passing 0 at 0.25 s. It
        // relies on clock being reset on entry to the carrying state.
        if (state == STATE_CARRYING) angle = 0.2f * kPi - 0.4f * kPi * std::acos(1.0f - 2.0f * Clamp(2.0f * clock, 0.0f, 1.0f)) / kPi;
        Nox::Transform t;
        t.RotateZ(angle);
        t.SetPos(handle.GetPos());
        handle.SetTransform(t);
        SetLights(r, light, 0xFFFFFFu, 0xFFFFFFu, 300.0f, 500.0f);
        machine.Render(r);
        handle.Render(r);
    }
    r.SetDepthTest(DT_OFF);
    // The texts and the flash are drawn in the caller's view, so the menu camera does not shift
    // them. The flash comes last and without a depth test, to cover everything this method has
    // drawn.
    r.SetTransform(TT_VIEW, view);
    if (state >= STATE_UNLOCKING) {
        nameText.SetFade(crateOpacity);
        nameText.Render(r);
        unlockedText.SetFade(crateOpacity);
        if (prize >= 0) unlockedText.Render(r);
    }
    if (flashOpacity > 0.001f) flash.Render(r);
    r.SetDepthTest(depth);
}

// Turns a touch or a released button into a state change and returns whether it used the message.
// Buttons are checked in a fixed order and at most one is handled per message.
bool BrickPrize::ProcessMessage(const InputMessage& m) {
    if (state < STATE_WAITING) return false;
    bool handled = false;
    if (state == STATE_WAITING && m.type == INPUT_DOWN) {
        Vector3 p = InputToWorld(g_viewT, m.x, m.y);
        // Touching the machine itself also pays: an area 224 units wide, from 96 to 224 below its
        // centre.
        if (std::fabs(p.x - machinePos.x) <= 112.0f && p.y >= machinePos.y + 96.0f && p.y <= machinePos.y + 224.0f) {
            state = STATE_PAYING;
            clock = 0.0f;
            handled = true;
        }
    }
    if (!handled && backButton.GetButtonReleased()) {
        backButton.ResetInput();
        RemoveButtons();
        state = STATE_CLOSING;
        handled = true;
    } else if (!handled && winButton.GetButtonReleased()) {
        winButton.ResetInput();
        if (state == STATE_WAITING) state = STATE_PAYING;
        else if (state == STATE_SHOWN) state = STATE_AGAIN;
        handled = true;
    } else if (!handled && againButton.GetButtonReleased()) {
        againButton.ResetInput();
        RemoveButtons();
        state = STATE_AGAIN;
        handled = true;
    } else if (!handled && okayButton.GetButtonReleased()) {
        okayButton.ResetInput();
        if (state == STATE_SHOWN) {
            if (prize >= 0) {
                // The user data is read afresh, so changes made since the unlocking, such as those
                // by ShareUnlock, are not overwritten.
                UserData user = SaveState::GetInstance()->GetUserData();
                user.selectedSkin = prize;
                SaveState::GetInstance()->SetUserData(user);
            }
            state = STATE_CLOSING;
            RemoveButtons();
        }
        handled = true;
    } else if (!handled && shareButton.GetButtonReleased()) {
        shareButton.ResetInput();
        ShareUnlock();
        handled = true;
    }
    if (!handled) return false;
    // A step of zero lets StepState act on the new state at once. Paying moves on to carrying
    // within this call, so a second press cannot pay again for the same round, and closing
    // detaches the screen before this returns.
    Simulate(0.0f);
    return true;
}

void BrickPrize::ShareUnlock() {
    // The button is there before the thumbnail's 0.685 s are over, so the picture may not exist
    // yet.
    if (!captured) CaptureUnlock();
    const wchar_t* name = prize >= 0 ? GameData::GetInstance()->GetSkin(prize).name.c_str() : L"";
    GameStrings::GetInstance()->Set(L"PrizeName", name);
    Share(GameStrings::GetInstance()->Get(L"ShareMsg_Prize"), CString<char>(""), surface, "share_prize.png");

    SaveState* save = SaveState::GetInstance();
    UserData user = save->GetUserData();
    uint32_t now = NoxPlatform::GetEpochTime();
    // Only a clock that has moved forward counts, so one that was set back adds no time.
    if (now > user.lastSessionTime) {
        user.runTime += now - user.lastSessionTime;
        user.lastSessionTime = now;
    }
    save->SetUserData(user);
    CString<char> narrow;
    // Keeps the low 8 bits of each character for the analytics parameter: U+00E9 stays 0xE9, but
    // U+0153 turns into 0x53, an S. The shared message uses the full name.
    for (const wchar_t* c = name; *c; ++c) narrow += char(unsigned(*c) & 0xFFu);
    Analytics::Event e = CreateEvent("Share_Unlock", 0x1009);
    e.AddParam("Smashable", narrow);
    Analytics::LogEvent(e);
    Analytics::LogFirstEvent(e, UserFlag::FirstShareUnlock);
    SaveGameData();
}

// Draws the scene twice outside the normal frame, once for the picture to share and once for the
// small icon. captured is set even when there is no graphics device, so it is tried once per
// round. The flags, buttons and gold display must be restored at the end whichever way it goes.
void BrickPrize::CaptureUnlock() {
    captured = true;
    ++captureCount;
    capturing = true;
    gCaptureScreen = true;
    ShowGoldUI(false);
    // The buttons are made transparent rather than removed, which keeps the children and their
    // drawing order as they were.
    Button* buttons[] = {&winButton, &okayButton, &backButton, &shareButton};
    for (Button* b : buttons) b->SetOpacity(0.0f);
    againButton.SetOpacity(0.0f);

    AnimationData anim;
    GetAnimResource("logo_share", anim);
    Sprite logo;
    logo.SetVertexBuffer(VB::pMenuVB);
    logo.SetAnimation(anim);
    logo.SetShader(SHADER_TEXTURE);
    logo.SetOrigin(Vector2(0.5f, 0.0f));
    logo.SetPos(Vector3(machinePos.x, gMinPos.y + 140.0f, 0.0f));

    Graphics* device = Graphics::Ref();
    if (device) {
        int width = GetDisplayWidth(), height = GetDisplayHeight();
        UIElement* scene = Backdrop() ? Backdrop() : this;
        Renderer capture(Renderer::kCaptureIndices);
        capture.SetTransform(TT_VIEW, g_viewT);
        capture.SetTransform(TT_PROJECTION, g_projT);
        capture.SetDepthTest(DT_OFF);
        device->ClearDepth(1.0f);
        // Starting at the backdrop, when there is one, brings the scene behind this screen into
        // the picture. The logo is drawn after it, on top.
        scene->RenderAll(capture);
        logo.Render(capture);
        capture.Render();
        // The same renderer serves both pictures, so the first batch is dropped before the second
        // is collected; the depth buffer is cleared again for the same reason.
        capture.Clear();
        CaptureScreen(0, 96, width, height - 320, surface);

        capture.SetTransform(TT_PROJECTION, ShareIconProjection(width, height));
        device->ClearDepth(1.0f);
        scene->RenderAll(capture);
        logo.Render(capture);
        capture.Render();
        capture.Clear();
        // The icon is the same crop at a quarter of the size, from the middle of the display: at a
        // height of 960 the picture takes 640 rows from row 96, the icon 160 rows from row 384.
        CaptureScreen(int(0.375f * width), int(0.375f * height) + 24, int(0.25f * width),
                      int(0.25f * (height - 320)), g_shareIcon);
    }
    for (Button* b : buttons) b->SetOpacity(1.0f);
    againButton.SetOpacity(1.0f);
    ShowGoldUI(true);
    gCaptureScreen = false;
    capturing = false;
}
