/*
 * Draws and animates the 3D scene behind the menus: a brick wall that drops into place, bursts
 * open and reveals the logo. Initialize builds the meshes and effect pools, and the Start methods
 * choose a state. Simulate then moves the bricks, and when the last one has landed Smash throws
 * those near the centre; two seconds later Simulate opens the main menu. Frame turns the eye and
 * target kept by UpdateCamera into g_menuCam, which Render uses as its view. The shared clock
 * counts from the latest state change, except where a state starts it at 10 to skip the camera
 * move.
 */
#include "menus/menu_background.h"

#include <cmath>

#include "foundation/color.h"
#include "foundation/rng.h"
#include "foundation/string_functions.h"
#include "graphics/camera.h"
#include "graphics/model.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/resource_lookup.h"
#include "menus/main_menu.h"
#include "shell/game_globals.h"
#include "shell/shared_buffers.h"
#include "shell/sound.h"
#include "shell/view_state.h"

// When false, Render draws nothing, but the simulation and the camera go on.
bool g_bgToggle = true;

namespace {

const float kPi = 3.14159265358979323846f;
const uint32_t kSoundLand = 0x5A7CFECEu;
const uint32_t kSoundSmashA = 0x212FDDC0u;
const uint32_t kSoundSmashB = 0x53E14648u;
const unsigned kDustColor = 0xFFB9D8E6u;
// The camera's rise after the smash.
const float kRiseTime = 1.5f;
// The main menu opens this long after the smash.
const float kMenuDelay = 2.0f;

float Rand() { return g_rngFast.GenerateF32(); }

// A box of w x h x d round the origin, for content that lacks its model.
void MakeBox(const Vector3& size, const AnimationData& sheet, Nox::MeshData& out) {
    Nox::Model box;
    Nox::CreateCube(1.0f, box);
    Nox::Transform t;
    t.Scale(size);
    box.ApplyVertexTransform(t);
    box.CalcFinalGeometry();
    out = box.GetMeshData();
    // Each face shows the whole sheet frame.
    for (int i = 0; i < out.vertices.Count(); ++i) {
        Nox::MeshVertex& v = out.vertices[i];
        // Picks the two axes that lie in the face: z replaces x on the side faces and y on the top
        // and bottom. On the front of a box 2 wide, x = 0.5 gives a = 0.25 and so u = 0.75 du.
        float a = std::fabs(v.normal.x) > 0.5f ? v.pos.z / size.z : v.pos.x / size.x;
        float b = std::fabs(v.normal.y) > 0.5f ? v.pos.z / size.z : v.pos.y / size.y;
        v.uv = Vector2((a + 0.5f) * sheet.du, (b + 0.5f) * sheet.dv);
    }
}

// A flat picture facing -z, w x h units, its frame's uvs.
void MakeCard(float w, float h, const AnimationData& sheet, Nox::MeshData& out) {
    out.Clear();
    const Vector3 corners[4] = {Vector3(-0.5f * w, -0.5f * h, 0.0f), Vector3(0.5f * w, -0.5f * h, 0.0f),
                                Vector3(0.5f * w, 0.5f * h, 0.0f), Vector3(-0.5f * w, 0.5f * h, 0.0f)};
    const Vector2 uvs[4] = {Vector2(0.0f, 0.0f), Vector2(sheet.du, 0.0f), Vector2(sheet.du, sheet.dv),
                            Vector2(0.0f, sheet.dv)};
    for (int i = 0; i < 4; ++i) {
        Nox::MeshVertex v;
        v.pos = corners[i];
        v.normal = Vector3(0.0f, 0.0f, -1.0f);
        v.uv = uvs[i];
        v.color = 0xFFFFFFFFu;
        out.vertices.Push(v);
    }
    out.AddFace(0, 4);
    out.CalcBounds();
}

// The floor quad (-0.5, 0, 0) .. (0.5, 0, -1) facing up (-y), cut into a
// grid so the per-vertex light falls off smoothly.
void MakeFloorTile(const Vector3& size, float moveX, Nox::MeshData& out) {
    // Gives 5 x 17 = 85 shared vertices and 64 quads of two triangles each.
    const int cols = 4, rows = 16;
    out.Clear();
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            Nox::MeshVertex v;
            // The sideways offset is baked into the vertices, since all tiles are placed at the
            // same floorPoint.
            v.pos = Vector3((float(i) / cols - 0.5f) * size.x + moveX, 0.0f, -float(j) / rows * size.z);
            v.normal = Vector3(0.0f, -1.0f, 0.0f);
            // Texture coordinates follow the position, one repeat per 1024 units, so the picture
            // runs on across neighbouring tiles without a seam.
            v.uv = Vector2(v.pos.x / 1024.0f, v.pos.z / 1024.0f - 0.15f);
            v.color = 0xFFFFFFFFu;
            out.vertices.Push(v);
        }
    }
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            // Vertices lie in rows of cols + 1. For j = 1, i = 0 this gives a = 5 and the corners
            // 5, 6, 11, 10.
            int a = j * (cols + 1) + i;
            int quad[4] = {a, a + 1, a + cols + 2, a + cols + 1};
            out.indices.Push(quad[0]);
            out.indices.Push(quad[1]);
            out.indices.Push(quad[2]);
            out.indices.Push(quad[0]);
            out.indices.Push(quad[2]);
            out.indices.Push(quad[3]);
        }
    }
    out.CalcBounds();
}

// Drops the alpha and scales each channel to 0..1: 0xFF525252 becomes 82 / 255, about 0.32, three
// times.
Vector3 ColorVector(unsigned argb) {
    return Vector3(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f);
}

}  // namespace

MenuBackground::MenuBackground()
    : eye(0.0f, 0.0f, 0.0f),
      target(0.0f, 0.0f, 0.0f),
      wallCentre(0.0f, -840.0f, 1750.0f),
      floorPoint(0.0f, -200.0f, 1750.0f),
      state(MENUBG_OPEN),
      clock(0.0f),
      brickSize(kBrickSize),
      landCooldown(0.0f) {}

// Rebuilds everything and runs at each Open. wallCentre and floorPoint must be set before the
// Build calls, which place their meshes by them.
void MenuBackground::Initialize() {
    const float D = gViewDepth;
    VertexBuffer* vb = VB::pMenuVB;
    RemoveChildren();

    AnimationData sheet;
    GetAnimResource("sun", sheet);
    sun.SetVertexBuffer(vb);
    sun.SetAnimation(sheet);
    sun.SetShader(1);
    sun.SetOrigin(Vector2(0.5f, 0.5f));
    sun.SetOpacity(0.0f);

    // The logo is a model when the content has one, else its flat picture.
    ModelResource* logoModel = FindOptionalModel(L"logo");
    AnimationData logoSheet;
    if (logoModel && logoModel->model.GetMeshData().GetVertexCount() > 0) {
        // A copy, because Simulate writes the fade colour into these vertices and would otherwise
        // tint the shared resource.
        logoData = logoModel->model.GetMeshData();
        logoSheet = logoModel->anim;
    } else {
        GetAnimResource("logo", logoSheet);
        MakeCard(1.6f * logoSheet.width, 1.6f * logoSheet.height, logoSheet, logoData);
    }
    logo.SetVertexBuffer(vb);
    logo.SetMeshData(&logoData);
    logo.SetAnimation(logoSheet);
    // Shader 0 marks the logo as not shown: Simulate skips its fade until BreakBrick sets another
    // shader.
    logo.SetShader(0);
    logo.SetOpacity(0.0f);

    wallCentre = Vector3(0.0f, -840.0f, 1.75f * D);
    floorPoint = Vector3(0.0f, -200.0f, 1.75f * D);
    Nox::Transform look;
    look.LookAtRH(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f));
    // SimulateFlying takes row 2 of this frame as the floor's normal and rows 0 and 1 as the
    // directions along it.
    floorFrame = look.GetInverse();
    floorFrame.SetPos(floorPoint);

    BuildWall();
    BuildSlabs();
    BuildFloor();
    BuildPools();

    snow.Initialize();
    snow.Start(1.75f * D);
    // Cleared first, or a second opening would host the snow twice.
    snowHost.ClearEffects();
    snowHost.AddEffect(&snow);
    rays.Initialize(vb);
    rays.active = false;
    state = MENUBG_OPEN;
}

// The bricks keep a pointer to the mesh data, either the resource's or wallData, so that data must
// outlive them.
void MenuBackground::BuildWall() {
    const float s = brickSize;
    AnimationData sheet;
    ModelResource* model = FindOptionalModel(L"wall_brick");
    const Nox::MeshData* data = nullptr;
    if (model && model->model.GetMeshData().GetVertexCount() > 0) {
        data = &model->model.GetMeshData();
        sheet = model->anim;
    } else {
        // The wall's bricks are twice as wide as high in brick-size units.
        GetAnimResource("wall_brick", sheet);
        MakeBox(Vector3(2.0f, 1.0f, 1.0f), sheet, wallData);
        data = &wallData;
    }
    spare.SetVertexBuffer(VB::pMeshVB);
    spare.SetMeshData(data);
    spare.SetAnimation(sheet);

    bricks.RemoveAll();
    for (int i = 0; i < kWallSlots; ++i) {
        int row = i / kColumns, column = i % kColumns, odd = row % 2;
        // Odd rows are shifted by half a brick and hold one brick fewer, so they do not stick out
        // on the right.
        if (odd && column == kColumns - 1) continue;
        bricks.Push();
        Brick& b = bricks.Last();
        b.mesh.SetVertexBuffer(VB::pMeshVB);
        b.mesh.SetMeshData(data);
        b.mesh.SetAnimation(sheet);
        b.mesh.SetShader(4);
        b.mesh.SetScale(Vector3(s, s, s));
        // Row 0 rests on the floor at y = -200 and rows go up towards smaller y. For a brick size
        // of 64, row 0 starts at x = -704, y = -232, and row 1 at x = -640, y = -296.
        b.target = Vector3((column + 0.5f + 0.5f * odd) * 2.0f * s - 768.0f, -840.0f + 640.0f - (row + 0.5f) * s,
                           wallCentre.z);
        // The waiting place is 1024 units straight above the final one.
        b.start = b.pos = b.target - Vector3(0.0f, 1024.0f, 0.0f);
        b.vel = b.angVel = b.rot = Vector3(0.0f, 0.0f, 0.0f);
        b.state = WALLBRICK_STANDING;
        b.timer = 0.0f;
        b.fallTime = 0.0f;
        b.breakTime = 0.0f;
    }
}

void MenuBackground::BuildSlabs() {
    const float s = brickSize;
    Nox::Model cube;
    Nox::CreateCube(1.0f, cube);
    Nox::Transform t;
    t.Scale(Vector3(2.0f * s, 1280.0f, 1.3f * s));
    // Lifts the cube by half its height of 1280, so the slab's origin is at its foot and it can be
    // placed on floorPoint.
    t.SetPos(Vector3(0.0f, -640.0f, 0.0f));
    cube.ApplyVertexTransform(t);
    cube.Subdivide();
    cube.CalcFinalGeometry();
    slabData = cube.GetMeshData();
    for (int i = 0; i < slabData.vertices.Count(); ++i) {
        Nox::MeshVertex& v = slabData.vertices[i];
        // Taken from the local position, one repeat per 512 units. The slabs share this data, so
        // they show the same strip of the picture.
        v.uv = Vector2(v.pos.x / 512.0f - 0.625f, v.pos.y / 512.0f);
    }
    AnimationData sheet;
    GetAnimResource("brick_wall", sheet);
    outerSlabs.RemoveAll();
    centreSlabs.RemoveAll();
    for (int k = 0; k < kFloorTiles; ++k) {
        Nox::Mesh slab;
        slab.SetVertexBuffer(VB::pMeshVB);
        slab.SetMeshData(&slabData);
        slab.SetAnimation(sheet);
        slab.SetShader(4);
        slab.SetPos(Vector3((2.0f * k - 11.0f) * s, floorPoint.y, floorPoint.z));
        // Slabs 4 to 7 have their centres at -3, -1, 1 and 3 brick sizes, right behind the hole
        // the smash makes. They are kept apart so that ShowCentreSlabs can switch them off.
        if (k >= 4 && k <= 7) centreSlabs.Push(slab);
        else outerSlabs.Push(slab);
    }
}

void MenuBackground::BuildFloor() {
    const float s = brickSize;
    AnimationData sheet;
    GetAnimResource("bg_floor", sheet);
    floorData.RemoveAll();
    floorTiles.RemoveAll();
    // All entries are made before the first address is taken below; a Push in between could move
    // the data that earlier tiles point at.
    for (int k = 0; k < kFloorTiles; ++k) floorData.Push(Nox::MeshData());
    for (int k = 0; k < kFloorTiles; ++k) {
        MakeFloorTile(Vector3(2.0f * s, 1.0f, 2300.0f), (2.0f * k - 11.0f) * s, floorData[k]);
        Nox::Mesh tile;
        tile.SetVertexBuffer(VB::pMeshVB);
        tile.SetMeshData(&floorData[k]);
        tile.SetAnimation(sheet);
        tile.SetShader(4);
        tile.SetPos(floorPoint);
        floorTiles.Push(tile);
    }
}

// Three small blocks of wall, for content without its own wall bits.
void MenuBackground::MakeOwnBits() {
    // Made once and reused by later openings; the destructor deletes them.
    if (ownBits.Count() > 0) return;
    const Vector3 sizes[3] = {Vector3(44.0f, 30.0f, 36.0f), Vector3(32.0f, 26.0f, 28.0f), Vector3(24.0f, 20.0f, 30.0f)};
    for (int i = 0; i < 3; ++i) {
        ResourceParams params;
        params.AddParam(L"name", L"wallbit");
        params.AddParam(L"type", L"model");
        ModelResource* bit = new ModelResource(params);
        Nox::CreateCube(1.0f, bit->model);
        Nox::Transform t;
        t.Scale(sizes[i]);
        bit->model.ApplyVertexTransform(t);
        bit->model.CalcFinalGeometry();
        ownBits.Push(bit);
    }
}

MenuBackground::~MenuBackground() {
    for (int i = 0; i < ownBits.Count(); ++i) delete ownBits[i];
}

// Uses the content's wall bits only when all three exist; with one missing, the whole set is
// replaced. Refills the pools that EmptyFinishedPools may have cleared.
void MenuBackground::BuildPools() {
    Nox::Array<ModelResource*> bits;
    for (int i = 0; i < 3; ++i) {
        wchar_t name[16];
        Nox::StringPrintfW(name, 16, L"wallbit%d", i);
        if (ModelResource* m = FindOptionalModel(name)) bits.Push(m);
    }
    if (bits.Count() < 3) {
        MakeOwnBits();
        bits = ownBits;
    }
    dust.RemoveAll();
    dust.Push(kDust);
    for (int i = 0; i < kDust; ++i) dust[i].Initialize(VB::pMenuVB);
    debris.RemoveAll();
    debris.Push(kDebris);
    for (int i = 0; i < kDebris; ++i) {
        Debris& d = debris[i];
        d.Initialize(VB::pMenuVB, Vector3(0.0f, -200.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), Range<float>(0.0f, 100.0f),
                     Range<float>(1.5f, 2.5f));
        d.SetModels(bits);
        d.SetCounts(2, 1);
    }
}

template <typename T>
static bool AllInactive(EffectList<T>& pool) {
    for (int i = 0; i < pool.Count(); ++i)
        if (pool[i].active) return false;
    return true;
}

// A pool goes as a whole, once nothing in it is running, so no effect is cut off. Until BuildPools
// fills it again, the search for a free entry simply finds none.
void MenuBackground::EmptyFinishedPools() {
    if (dust.Count() > 0 && AllInactive(dust)) dust.RemoveAll();
    if (debris.Count() > 0 && AllInactive(debris)) debris.RemoveAll();
}

// Shader 0 hides the slabs, 4 is their normal look.
void MenuBackground::ShowCentreSlabs(bool on) {
    for (int i = 0; i < centreSlabs.Count(); ++i) centreSlabs[i].SetShader(on ? 4 : 0);
}

// Shows the finished wall at rest: the bricks skip the fall and stand at their targets.
void MenuBackground::Open(UIElement* parent) {
    Initialize();
    if (GetParent()) GetParent()->RemoveChild(this);
    if (parent) parent->AddChild(this, UI_DEFAULT);
    for (int i = 0; i < bricks.Count(); ++i) {
        Brick& b = bricks[i];
        b.pos = b.target;
        b.state = WALLBRICK_STANDING;
        b.timer = 0.0f;
    }
    state = MENUBG_OPEN;
    clock = 0.0f;
    Simulate(0.0f);
}

// Sends the bricks to their waiting places and lets them fall row by row. The wall bursts by
// itself once all have landed.
void MenuBackground::StartIntro() {
    // y grows downwards, so the largest target y belongs to the bottom row.
    float ymax = -1e30f;
    for (int i = 0; i < bricks.Count(); ++i)
        if (bricks[i].target.y > ymax) ymax = bricks[i].target.y;
    for (int i = 0; i < bricks.Count(); ++i) {
        Brick& b = bricks[i];
        b.state = WALLBRICK_FALLING;
        // The bottom row falls first, each row 0.15 s after the one below.
        b.timer = -((ymax - b.target.y) / brickSize * 0.15f + Rand() * 0.12f);
        b.fallTime = 0.22f + Rand() * 0.1f;
        b.pos = b.start;
    }
    ShowCentreSlabs(false);
    rays.active = false;
    landCooldown = 0.0f;
    state = MENUBG_INTRO;
    clock = 0.0f;
    Simulate(0.0f);
}

void MenuBackground::StartMenu() {
    ShowCentreSlabs(false);
    rays.SetPos(RaysPos());
    state = MENUBG_MENU;
    // 10 lies far beyond the 1.5 s rise, so the camera is at its final place at once. After a
    // smash it is already there, and nothing jumps.
    clock = 10.0f;
    Simulate(0.0f);
}

// The scene without bricks, logo, sun and effects: Render skips them in this state, and the centre
// slabs close the gap.
void MenuBackground::StartEmpty() {
    ShowCentreSlabs(true);
    rays.active = false;
    state = MENUBG_EMPTY;
    clock = 10.0f;
    Simulate(0.0f);
}

// Before the smash the camera faces the wall from one view depth away. Afterwards it eases back
// and up along a cosine: 0.75 s gives t = 0.5 and e = 0.5, half way.
void MenuBackground::UpdateCamera() {
    const float D = gViewDepth;
    Vector3 home(wallCentre.x, wallCentre.y, wallCentre.z - D);
    if (state == MENUBG_OPEN || state == MENUBG_INTRO) {
        eye = home;
        target = wallCentre;
        return;
    }
    if (clock <= 0.0f) return;
    float t = clock / kRiseTime;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    float e = 0.5f - 0.5f * std::cos(kPi * t);
    eye = home * (1.0f - e) + Vector3(0.0f, -800.0f, -D) * e;
    // At e = 0 this looks straight ahead, the same direction as before the smash. At e = 1 the eye
    // is at y -800 and the target at y 0, so the view tips down without a jump.
    target = eye + Vector3(0.0f, 800.0f * e, 2.0f * D);
}

void MenuBackground::Simulate(float dt) {
    clock += dt;
    landCooldown -= dt;
    UpdateCamera();
    if (clock > 0.0f && state == MENUBG_SMASH && clock > kMenuDelay) {
        // Set before Open, which calls StartMenu and so enters Simulate again. Still in the smash
        // state, that inner call could open the menu a second time.
        state = MENUBG_MENU;
        if (UI::pMenuUI) UI::pMenuUI->Open(GetParent());
    }
    if (clock > 0.0f && (state == MENUBG_MENU || state == MENUBG_EMPTY)) EmptyFinishedPools();
    SimulateBricks(dt);

    // The logo fades in from black once it is shown.
    if (logo.GetShader() != 0) {
        float o = logo.GetOpacity();
        // Closes a share of the remaining distance each step, fast at first and then slower: at dt
        // = 0.025 the first step gives 0.2, the second 0.36.
        o += (1.0f - o) * 8.0f * dt;
        logo.SetOpacity(o);
        // The fourth power keeps the logo dark for longer: at opacity 0.5 it is just 0.0625.
        float o4 = o * o * o * o;
        logoData.SetVertexColor(ModulateColor(0xFF000000u, 0xFFFFFFFFu, 1.0f - o4));
    }
    dust.Simulate(dt);
    debris.Simulate(dt);
    rays.Simulate(dt);
}

// A landed brick stays in the falling state and is counted again each step, so landed reaches the
// full count when the last one arrives. Smash then changes the states, which ends the counting.
void MenuBackground::SimulateBricks(float dt) {
    int landed = 0;
    for (int i = 0; i < bricks.Count(); ++i) {
        Brick& b = bricks[i];
        float before = b.timer;
        b.timer += dt;
        if (b.state == WALLBRICK_FALLING) {
            if (b.timer > 0.0f) {
                float h = b.fallTime > 0.0f ? b.timer / b.fallTime : 1.0f;
                if (h > 1.0f) h = 1.0f;
                b.pos = b.start + (b.target - b.start) * h;
            }
            if (b.timer >= b.fallTime) {
                ++landed;
                // Many bricks land together: one thud per 0.07 s.
                if (before < b.fallTime && landCooldown <= 0.0f) {
                    Sound::PostEvent(kSoundLand);
                    landCooldown = kLandCooldown;
                }
            }
        } else if (b.state == WALLBRICK_FLYING && b.timer > 0.0f) {
            SimulateFlying(b, dt);
        }
    }
    if (bricks.Count() > 0 && landed == bricks.Count() && state != MENUBG_SMASH) Smash();
}

void MenuBackground::SimulateFlying(Brick& b, float dt) {
    // The second term is half of the 1200 acceleration times dt squared, added before the velocity
    // changes. For dt = 0.1 it is 6 units.
    b.pos += b.vel * dt + Vector3(0.0f, 600.0f * dt * dt, 0.0f);
    b.vel.y += 1200.0f * dt;
    b.rot += b.angVel * dt;
    Vector3 normal = floorFrame.GetRow(2);
    // Signed distance from the floor plane; below zero the brick has gone through and is pushed
    // back by that distance.
    float u = Dot(b.pos - floorFrame.GetPos(), normal);
    if (u < 0.0f) {
        b.pos -= normal * u;
        float r1 = Rand();
        float r2 = Rand();
        // The sixth power makes large values rare: 0.5 becomes about 0.016. Most bounces therefore
        // turn the brick hardly at all, with 45 degrees as the limit.
        float r6 = r2 * r2 * r2 * r2 * r2 * r2;
        float turn = r6 * kPi / 4.0f * (r1 < 0.5f ? -1.0f : 1.0f);
        Nox::Transform spin;
        spin.Rotate(Vector3(0.0f, 0.0f, 1.0f), turn);
        Vector3 turned = b.vel;
        spin.TransformVec(turned);
        float bounce = -0.4f * Dot(b.vel, normal);
        // Returns 40 percent of the impact speed, so 500 gives 200. A rebound below 1 is cut to
        // zero, which lets the brick slide instead of trembling.
        if (bounce < 1.0f) bounce = 0.0f;
        float friction = 0.9f - 0.1f * r6;
        Vector3 t1 = floorFrame.GetRow(0), t2 = floorFrame.GetRow(1);
        b.vel = normal * bounce + (t1 * Dot(turned, t1) + t2 * Dot(turned, t2)) * friction;
        // Ties the spin to the speed along the floor, so the brick tumbles the way it moves: 128
        // units per second at a brick size of 64 gives 1 radian per second.
        b.angVel = Cross(b.vel, normal) * (0.5f / brickSize);
    }
    if (b.timer >= b.breakTime) BreakBrick(b);
}

// Removes the brick and reveals the logo and the sun behind the wall. The reveal is repeated for
// each brick that breaks, but it sets the same values again and leaves the logo's fade alone.
void MenuBackground::BreakBrick(Brick& b) {
    const float D = gViewDepth;
    // The outer bricks, which Smash gives a break time of 2.0, vanish without debris. If no entry
    // is free, the brick goes without it too.
    if (b.breakTime < 2.0f) {
        for (int i = 0; i < debris.Count(); ++i) {
            if (debris[i].active) continue;
            debris[i].Start(BrickTransform(b), b.vel * 0.5f, Vector2(0.0f, 128.0f), b.mesh.GetAnimation(),
                            2.0f * brickSize / gBrickW, 0.0f);
            break;
        }
    }
    b.state = WALLBRICK_GONE;
    b.timer = 0.0f;
    rays.SetPos(RaysPos());
    logo.SetShader(14);
    logo.SetPos(Vector3(wallCentre.x - 64.0f, wallCentre.y - 40.0f, 0.5f * wallCentre.z));
    // Makes up for the distance: the camera ends at -D, so an object at depth z looks (z + D) / D
    // times smaller. With D = 1000 and the wall at 1750 this is 1875 x 0.45 / 1000, about 0.84,
    // and the sun below gets 2.878.
    float scale = (0.5f * wallCentre.z + D) * 0.45f / D;
    logo.SetScale(Vector3(scale, scale, scale));
    sun.SetPos(Vector3(wallCentre.x, wallCentre.y - 64.0f, wallCentre.z + 128.0f));
    float sunScale = (wallCentre.z + 128.0f + D) / D;
    sun.SetScale(Vector2(sunScale, sunScale));
    sun.SetOpacity(1.0f);
}

void MenuBackground::Smash() {
    const float D = gViewDepth;
    const Vector3 c = wallCentre + Vector3(0.0f, -128.0f, 0.0f);
    for (int i = 0; i < bricks.Count(); ++i) {
        Brick& b = bricks[i];
        float dx = b.pos.x - c.x, dy = b.pos.y - c.y;
        float d = std::sqrt(dx * dx + dy * dy);
        // 1 at the centre of the blow, 0 at kSmashReach. Bricks further out stay standing as the
        // frame of the hole.
        float h = 1.0f - d / kSmashReach;
        if (h < 0.0f) {
            b.state = WALLBRICK_STANDING;
            continue;
        }
        b.state = WALLBRICK_FLYING;
        b.timer = -1.0f;  // the wall holds for a second
        float a = std::fabs(dx) < 1.1920929e-7f ? (-dy >= 0.0f ? 0.5f * kPi : -0.5f * kPi) : std::atan2(-dy, dx);
        float r = Rand();
        float r2 = Rand();
        // A random point behind the wall as seen from the camera, so the push sends the bricks
        // towards the viewer.
        Vector3 from(c.x + 512.0f * r - 256.0f, c.y + 512.0f * r2 - 256.0f, wallCentre.z + D);
        Vector3 dir = b.pos - from;
        float len = Length(dir);
        dir = len > 1.5e-8f ? dir / len : Vector3(0.0f, 0.0f, 0.0f);
        // Between two and six view depths per second, fastest at the centre.
        b.vel = dir * ((4.0f * h + 2.0f) * D);
        // Measured from the end of the one-second hold. A brick at the centre breaks at once, one
        // with h = 0.5 after 0.1 s, and those more than 360 units away after 2 s.
        b.breakTime = d > 360.0f ? 2.0f : 0.2f * (1.0f - h);
        b.rot = Vector3(0.0f, 0.0f, 0.0f);
        // The axis follows the brick's direction from the centre, and the spin grows outwards; a
        // brick at the very centre does not turn.
        b.angVel = Vector3(std::sin(a), std::cos(a), 0.0f) * ((1.0f - h) * (0.8f * kPi + 0.4f * kPi * Rand()));
        for (int k = 0; k < dust.Count(); ++k) {
            if (dust[k].active) continue;
            dust[k].Start(b.pos, b.vel * 0.5f, Vector2(64.0f, 64.0f), kDustColor, 1.5f, 1.0f + 0.04f * (1.0f - h));
            break;
        }
    }
    // Starts both the camera's rise and the wait for the menu, and keeps SimulateBricks from
    // smashing again.
    state = MENUBG_SMASH;
    clock = 0.0f;
    Sound::QueueEvent(kSoundSmashA, 0, 1.0f);
    Sound::QueueEvent(kSoundSmashB, 0, 1.0f);
}

Vector3 MenuBackground::RaysPos() const { return wallCentre + Vector3(0.0f, 16.0f, -128.0f); }

// rot holds the axis times the angle, so its length is the angle. Below 1e-6 the rotation is left
// out, since dividing by the length would fail at zero.
Nox::Transform MenuBackground::BrickTransform(const Brick& b) const {
    Nox::Transform t;
    float angle = Length(b.rot);
    if (angle > 1e-6f) t.Rotate(b.rot / angle, angle);
    t.SetPos(b.pos);
    return t;
}

void MenuBackground::Frame() {
    Nox::Transform look;
    look.LookAtRH(eye, target, Vector3(0.0f, -1.0f, 0.0f));
    Nox::Transform cam = look.GetInverse();
    Vector3 p = cam.GetPos();
    // The sideways place comes from g_cam, so the background moves along when that camera moves.
    // Height, depth and direction stay those of UpdateCamera.
    p.x = g_cam.GetPos().x;
    cam.SetPos(p);
    g_menuCam.SetTransform(cam);
    dust.Frame();
    debris.Frame();
    rays.Frame();
}

// Tests sideways only: the left and right corners at the largest y and z are projected and
// compared with the screen's -1 to 1. A mesh without data counts as not visible, and a zero w
// skips the division.
bool MenuBackground::IsMeshVisible(const Nox::Mesh& mesh, const Nox::Transform& viewProj) const {
    const Nox::MeshData* data = mesh.GetMeshData();
    if (!data) return false;
    const Vector3& lo = data->GetBoundsMin();
    const Vector3& hi = data->GetBoundsMax();
    Vector3 left(lo.x, hi.y, hi.z), right(hi.x, hi.y, hi.z);
    mesh.GetTransform().TransformPos(left);
    mesh.GetTransform().TransformPos(right);
    Vector4 l(left.x, left.y, left.z, 0.0f), r(right.x, right.y, right.z, 0.0f);
    viewProj.TransformPos(l);
    viewProj.TransformPos(r);
    float lx = l.w != 0.0f ? l.x / l.w : l.x;
    float rx = r.w != 0.0f ? r.x / r.w : r.x;
    return !(rx < -1.0f || lx > 1.0f);
}

void MenuBackground::Render(Renderer& r) {
    if (!g_bgToggle) return;
    // Put back at the end, since whatever draws next relies on its own view.
    const Nox::Transform saved = r.GetTransform(TT_VIEW);
    const Nox::Transform view = g_menuCam.GetTransform().GetInverse();
    r.SetTransform(TT_VIEW, view);
    r.SetDepthTest(DT_OFF);
    Nox::Transform viewProj = r.GetTransform(TT_PROJECTION);
    viewProj.MultiplyMatrix(view);

    const float camX = g_menuCam.GetPos().x;
    Vector3 light(camX, floorPoint.y - 700.0f, 0.35f * floorPoint.z);
    // The light is handed over in view space, so it must be converted anew for each frame's
    // camera.
    view.TransformPos(light);
    UniformData& u = r.GetUniformData();
    u.SetUniform("u_lightPos", light);
    u.SetUniform("u_lightAmbient", ColorVector(0xFF525252u));
    u.SetUniform("u_lightDiffuse", Vector3(1.0f, 1.0f, 1.0f));
    u.SetUniform("u_lightRange", Vector2(800.0f, 1800.0f));

    // The floor is drawn first and without depth, so whatever follows covers it. Depth is switched
    // on afterwards for the slabs and bricks, which can hide one another.
    for (int i = 0; i < floorTiles.Count(); ++i)
        if (IsMeshVisible(floorTiles[i], viewProj)) floorTiles[i].Render(r);
    r.SetDepthTest(DT_READWRITE);
    u.SetUniform("u_lightRange", Vector2(1100.0f, 1300.0f));
    for (int i = 0; i < outerSlabs.Count(); ++i)
        if (IsMeshVisible(outerSlabs[i], viewProj)) outerSlabs[i].Render(r);
    for (int i = 0; i < centreSlabs.Count(); ++i)
        if (IsMeshVisible(centreSlabs[i], viewProj)) centreSlabs[i].Render(r);

    if (state != MENUBG_EMPTY) {
        for (int i = 0; i < bricks.Count(); ++i) {
            Brick& b = bricks[i];
            if (b.state == WALLBRICK_GONE) continue;
            b.mesh.SetTransform(BrickTransform(b));
            b.mesh.Render(r);
        }
        // The sun is tested against depth but does not write it: bricks still standing cover it,
        // and it hides nothing drawn later. Rays and logo follow without a test and so lie on top.
        r.SetDepthTest(DT_READONLY);
        sun.Render(r);
        r.SetDepthTest(DT_OFF);
        if (rays.active) {
            // Fades the rays as the camera moves right: half strength at x = 640, gone from 1280
            // on.
            float fadeOut = camX / 1280.0f;
            fadeOut = fadeOut < 0.0f ? 0.0f : (fadeOut > 1.0f ? 1.0f : fadeOut);
            rays.SetScale(0.8f);
            rays.SetOpacity(1.0f - fadeOut);
            rays.Render(r);
        }
        // Takes the camera's orientation but the logo's own position, so the logo faces the viewer
        // while the camera tilts.
        Nox::Transform facing = g_menuCam.GetTransform();
        facing.SetPos(logo.GetPos());
        logo.SetTransform(facing);
        logo.Render(r);
        r.SetDepthTest(DT_READWRITE);
        debris.Render(r);
        dust.Render(r);
    }
    r.SetTransform(TT_VIEW, saved);
    r.SetDepthTest(DT_OFF);
}
