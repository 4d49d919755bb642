/*
 * Animates a crate whose round window opens on one winnable skin at a time. Open calls Initialize,
 * which reads the save state, sets up the meshes and shuffles the skins still to be won. Simulate
 * then alternates two phases whose clock sets the window's size, and calls CreateSkin for the next
 * skin while the window is shut. Render turns the timers into transforms and relies on a fixed
 * drawing order to cut the hole. Frame keeps button and label in place relative to pos.
 */
#include "gameplay/win_prize.h"

#include <cmath>

#include "effects/brick_skin.h"
#include "effects/ribbon.h"
#include "foundation/format.h"
#include "foundation/rng.h"
#include "gameplay/gold_prize.h"
#include "graphics/graphics.h"
#include "graphics/model.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/view_state.h"

namespace {

const float kPi = 3.14159265f;
const float kTilt = 1.0995574f;  // the crate leans back 0.35 pi
const float kTiny = 1.1920929e-7f;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Falls from 1 to 0 over the first half second of a phase.
float Ease(float t) {
    // Negative times clamp to 0 and give 1, so a phase that starts below zero waits at its first
    // value. At t = 0.25, u is 0.5 and the result 0.25.
    float u = 1.0f - Clamp01(2.0f * t);
    return u * u;
}

Vector3 Unit(const Vector3& v) {
    float l2 = v.x * v.x + v.y * v.y + v.z * v.z;
    // A vector too short to have a usable direction becomes zero instead of being divided by a
    // length near 0.
    if (l2 < 2.220446e-16f) return Vector3(0.0f, 0.0f, 0.0f);
    return v * (1.0f / std::sqrt(l2));
}

}  // namespace

// Defined here so that the header needs only a forward declaration and not the ribbon, skin and
// model headers. The constructor allocates it and the destructor frees it.
struct WinPrize_Brick::Parts {
    Ribbon disc;
    BrickSkin skin;
    BrickMesh brick;
    Nox::Model cylinder;
};

WinPrize_Brick::WinPrize_Brick()
    : parts(new Parts), pos(0.0f, 0.0f, 0.0f), radius(0.0f), state(STATE_NEW), openTime(0.0f), phase(PHASE_RISING),
      phaseTime(0.0f), windowScale(0.0f), spin(0.0f), next(0), shownSkin(-1) {}

WinPrize_Brick::~WinPrize_Brick() {
    prizeSkins.Purge();
    delete parts;
}

// Runs on every Open, so it first clears what an earlier run left behind: children, disc nodes and
// the skin list.
void WinPrize_Brick::Initialize() {
    RemoveChildren();
    radius = 0.75f * gBrickH;

    AnimationData anim;
    GetAnimResource("btn_winprize", anim);
    SplitTwoFrames(anim);
    button.Initialize(VB::pMenuVB, anim, Vector3(0.0f, 0.0f, 0.0f), BUTTON_ANY);

    label.SetVertexBuffer(VB::pMenuVB);
    label.SetFormat(12);
    if (SaveState::GetInstance()->GetAvailPrizeCount() < 1) {
        // Nothing left to win: no button to press.
        label.SetFont(FindFont("duro_med"));
        label.SetBounds(-256, -72, 512, 64);
        label.SetScale(1.0f);
        label.SetText(GameStrings::GetInstance()->Get(L"MorePrizesSoon").c_str());
    } else {
        FormatNumberW(kPrizeCost, text, L",");
        // The cost enters the string table before the cost line is fetched from it; keep this
        // order.
        GameStrings::GetInstance()->Set(L"PrizeCost", text.c_str());
        label.SetFont(FindFont("mirel_small"));
        label.SetBounds(-256, 8, 512, 64);
        label.SetScale(0.75f);
        label.SetText(GameStrings::GetInstance()->Get(L"PrizeGoldCost").c_str());
        AddChild(&button);
    }

    Ribbon& disc = parts->disc;
    disc.SetVertexBuffer(VB::pMenuVB);
    disc.SetShader(SHADER_DIFFUSE);
    disc.SetColor(0xFF000000u);
    disc.ClearNodes();
    disc.SetOpacity(0.6f);
    for (int i = 0; i < 32; ++i) {
        // Dividing by 31 makes node 31 coincide with node 0 and closes the circle. Each node joins
        // the centre to the rim, so the ribbon fills a whole disc.
        float theta = -2.0f * kPi * float(i) / 31.0f;
        disc.AddNode(Vector3(0.0f, 0.0f, 0.0f), Vector3(std::cos(theta) * radius, std::sin(theta) * radius, 0.0f),
                     0xFF000000u, 0xFF000000u, 2);
    }

    crate.SetVertexBuffer(VB::pMeshVB);
    crate.SetShader(SHADER_TEXTURE_LIT);
    crate.SetTransform(Nox::Transform());
    if (const ModelResource* m = FindModel(L"crate")) {
        crate.SetMeshData(&m->model.GetMeshData());
        crate.SetAnimation(ModelPicture(*m));
    }
    crateInside.SetVertexBuffer(VB::pMeshVB);
    crateInside.SetShader(SHADER_TEXTURE_LIT);
    crateInside.SetTransform(Nox::Transform());
    if (const ModelResource* m = FindModel(L"crate_inside")) {
        // The inside needs its own copy of the mesh, since ReverseFaces changes it and the model
        // resource is shared. Reversed faces make the walls visible from within, while the outer
        // crate can use the resource's data directly.
        crateInside.CopyMeshData(&m->model.GetMeshData());
        crateInside.GetInternalMesh().ReverseFaces();
        crateInside.SetAnimation(ModelPicture(*m));
    }
    CreateCylinder(24, 0.35f * radius, 0.4f * radius, parts->cylinder);
    window.SetVertexBuffer(VB::pMeshVB);
    window.SetShader(SHADER_DIFFUSE);
    window.SetOpacity(0.0f);
    window.CopyMeshData(&parts->cylinder.GetMeshData());

    const GameData* data = GameData::GetInstance();
    prizeSkins.RemoveAll();
    prizeSkins.EnsureCapacity(data->GetSkinCount());
    // Only skins that are still locked and have a prize count above zero can appear in the crate.
    for (int i = 0; i < data->GetSkinCount(); ++i)
        if (SaveState::GetInstance()->IsLocked(i) && data->GetSkin(i).prizeCount > 0) prizeSkins.Push(i);
    shownSkin = -1;
    if (prizeSkins.Count() > 0) {
        ShuffleArray(g_rng, prizeSkins, 7);
        parts->brick.Initialize(VB::pMeshVB);
        state = STATE_CLOSED;
        openTime = 0.0f;
        next = 0;
        CreateSkin();
    }
}

void WinPrize_Brick::CreateSkin() {
    if (prizeSkins.Count() == 0) return;
    const SkinData& s = GameData::GetInstance()->GetSkin(prizeSkins[next]);
    // shownSkin takes the entry before next moves on and wraps. With three skins next runs 0, 1,
    // 2, 0; with one skin it stays 0 and the same skin returns.
    shownSkin = prizeSkins[next];
    next = (next + 1) % prizeSkins.Count();
    // A skin whose preview the loading screen could not make shows an empty crate.
    SetPreviewSkin(s, parts->skin);
    parts->brick.SetSkin(parts->skin);
}

void WinPrize_Brick::Open(UIElement* parent) {
    // Initialize may leave the state at STATE_CLOSED, so the state and timers are set after it.
    Initialize();
    if (parent) parent->AddChild(this);
    state = STATE_OPEN;
    openTime = 0.0f;
    phase = PHASE_RISING;
    // Starting at -2 keeps the window shut for two seconds before the first skin shows.
    phaseTime = -2.0f;
    windowScale = 0.0f;
    spin = -0.25f * kPi;
}

void WinPrize_Brick::Close() {
    state = STATE_CLOSED;
    if (GetParent()) GetParent()->RemoveChild(this);
}

void WinPrize_Brick::Simulate(float dt) {
    openTime += dt;
    phaseTime += dt;
    spin += 1.0995574f * dt;
    if (phase == PHASE_RISING && phaseTime > 0.0f) {
        // The window opens within half a second, reaching 0.75 at phaseTime 0.25, and then stays
        // open until 1.25 s.
        windowScale = 1.0f - Ease(phaseTime);
        if (phaseTime > 1.25f) {
            phase = PHASE_SINKING;
            phaseTime = 0.0f;
        }
    } else if (phase == PHASE_SINKING && phaseTime > 0.0f) {
        // The window shuts within half a second, but the phase lasts 1.5 s. The skin is therefore
        // swapped out of sight, and one full cycle takes about 2.75 s.
        windowScale = Ease(phaseTime);
        if (phaseTime > 1.5f) {
            phase = PHASE_RISING;
            phaseTime = 0.0f;
            spin = -0.25f * kPi;
            CreateSkin();
        }
    }
    // While the window is shut the spin is held at its start angle, so each skin comes into view
    // from the same side.
    if (windowScale > -kTiny && windowScale < kTiny) spin = -0.25f * kPi;
}

void WinPrize_Brick::Frame() {
    button.SetPos(Vector3(pos.x, pos.y + 190.0f, pos.z), Vector2(0.5f, 0.5f));
    label.SetPos(Vector3(pos.x, pos.y + 236.0f, pos.z));
}

void WinPrize_Brick::Render(Renderer& r) {
    if (state < STATE_OPEN) return;
    // Both sizes grow over 0.3 s, the disc evenly and the crate fast at first: at 0.15 s k is 0.5
    // and s is 0.75.
    float k = Clamp01(openTime / 0.3f);
    float s = 1.0f - (1.0f - k) * (1.0f - k);
    Nox::Transform discT;
    discT.Scale(Vector3(k, k, k));
    discT.SetPos(pos);
    parts->disc.SetTransform(discT);
    parts->disc.Render(r);
    label.Render(r);
    r.SetDepthTest(DT_READWRITE);

    Nox::Transform c;
    c.Scale(Vector3(s, s, s));
    c.RotateZ(openTime * 0.4712389f);
    c.Rotate(Vector3(1.0f, 0.0f, 0.0f), kTilt);
    c.SetPos(pos);
    float rr = radius;
    crate.SetScale(Vector3(1.1f * rr, 1.1f * rr, 1.1f * rr));
    crate.SetTransform(c);
    crate.SetOpacity(1.0f);
    // Slightly smaller than the outer crate, so the two shells do not coincide and fight over
    // depth.
    crateInside.SetScale(Vector3(1.08f * rr, 1.08f * rr, 1.08f * rr));
    crateInside.SetTransform(c);
    crateInside.SetOpacity(1.0f);

    // The window faces the camera, so the brick shows through a round hole.
    Vector3 p(pos.x, pos.y - 8.0f, pos.z - rr);
    Vector3 d = Unit(p - g_cam.GetPos());
    Nox::Transform w;
    w.SetRow(0, Vector3(1.0f, 0.0f, 0.0f));
    // (0, d.z, -d.y) is perpendicular to d, because its dot product with d is d.y * d.z - d.z *
    // d.y = 0.
    w.SetRow(1, Unit(Vector3(0.0f, d.z, -d.y)));
    w.SetRow(2, d);
    w.SetPos(p);
    window.SetTransform(w);
    window.SetScale(Vector3(windowScale, windowScale, 1.0f));

    Nox::Transform b;
    b.Scale(Vector3(s, s, s));
    b.RotateZ(spin);
    b.Rotate(Vector3(1.0f, 0.0f, 0.0f), kTilt);
    const Nox::MeshData& md = parts->skin.meshModel.GetMeshData();
    // Half the depth of the preview mesh, cut to a whole number before halving: a depth of 20.5
    // gives 10. The brick is moved this far along the crate's own z axis, then swung by a tenth of
    // pi about the crate's centre.
    float h = 0.5f * std::trunc(md.boundsMax.z - md.boundsMin.z);
    b.SetPos(pos + c.GetRow(2) * h);
    b.Rotate(b.GetRow(0), c.GetPos(), -0.31415927f);
    BrickMesh& brick = parts->brick;
    brick.SetTransform(b);
    brick.SetFloor(Vector3(0.0f, 128.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    // The brick scales with the crate: with the radius from Initialize this is 0.85 * 0.75 =
    // 0.6375. A brick height of zero gives scale 0 instead of a division by zero.
    float bs = gBrickH > 0.0f ? 0.85f * rr / gBrickH : 0.0f;
    brick.SetScale(Vector3(bs, bs, bs));

    Vector3 light = c.GetPos() + Vector3(0.0f, -300.0f, -300.0f);
    // The light is placed above and in front of the crate in world space, then moved to view space
    // for SetLights.
    r.GetTransform(TT_VIEW).TransformPos(light);
    SetLights(r, light, 0x341612u, 0x7E715Bu, 400.0f, 600.0f);
    crateInside.Render(r);
    SetLights(r, light, 0x341612u, 0xFFFFFFu, 600.0f, 800.0f);
    if (SaveState::GetInstance()->GetAvailPrizeCount() > 0) {
        // The order matters: inside and brick first, then the window, which has opacity 0 but is
        // drawn with depth writing on, and the crate last. The crate's wall fails the depth test
        // behind the window, so the brick stays visible there.
        brick.Render(r);
        window.Render(r);
    }
    crate.Render(r);
    r.SetDepthTest(DT_OFF);
}
