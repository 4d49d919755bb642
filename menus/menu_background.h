// MenuBackground: the 3D scene behind every menu: a lit floor, a row of tall
// slabs, the logo with its sun and rays, and a wall of 55 bricks. The
// loading screen starts its intro: the bricks fall into place row by row,
// the wall is smashed outwards from near its bottom, the logo fades in and
// the menu camera rises; 2 s after the smash the main menu opens. The claw
// prize screen shows it empty, without the wall. It steers the menu camera,
// which follows the game camera's x so side screens slide into view.
#pragma once

#include "effects/debris.h"
#include "effects/dust.h"
#include "effects/effect_list.h"
#include "effects/menu_effects.h"
#include "foundation/array.h"
#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/mesh.h"
#include "graphics/mesh_data.h"
#include "graphics/sprite.h"
#include "shell/effect_ui.h"
#include "shell/ui_element.h"

class ModelResource;

namespace Nox {
class Model;
}

enum MenuBGState {
    MENUBG_OPEN = 1,   // wall standing
    MENUBG_INTRO = 2,  // bricks falling
    MENUBG_SMASH = 3,  // wall smashed, camera rising
    MENUBG_MENU = 4,   // menu shown
    MENUBG_EMPTY = 5,  // no wall
};

enum WallBrickState {
    WALLBRICK_GONE = 0,
    WALLBRICK_FALLING = 1,
    WALLBRICK_FLYING = 2,
    WALLBRICK_STANDING = 3,
};

// When false the backdrop draws nothing; nothing changes it.
extern bool g_bgToggle;

class MenuBackground : public UIElement {
public:
    enum { kWallSlots = 60, kColumns = 6, kFloorTiles = 17, kDust = 24, kDebris = 16 };
    static constexpr float kBrickSize = 128.0f;
    static constexpr float kLandCooldown = 0.07f;
    // Bricks further than this from the smash point stay standing.
    static constexpr float kSmashReach = 480.0f;

    struct Brick {
        Nox::Mesh mesh;
        Vector3 start;
        Vector3 target;
        Vector3 pos;
        Vector3 vel;
        Vector3 angVel;
        Vector3 rot;  // axis times angle
        int state;
        float timer;
        float fallTime;
        float breakTime;
    };

    MenuBackground();
    ~MenuBackground() override;
    MenuBackground(const MenuBackground&) = delete;
    MenuBackground& operator=(const MenuBackground&) = delete;

    void Initialize();
    void Open(UIElement* parent) override;
    void StartIntro();
    void StartMenu();
    void StartEmpty();

    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& r) override;
    bool ProcessMessage(const InputMessage&) override { return false; }

    // Whether the mesh's front top edge reaches into the view.
    bool IsMeshVisible(const Nox::Mesh& mesh, const Nox::Transform& viewProj) const;

    int GetState() const { return state; }
    float GetClock() const { return clock; }
    int GetBrickCount() const { return bricks.Count(); }
    const Brick& GetBrick(int i) const { return bricks[i]; }
    Brick& GetBrick(int i) { return bricks[i]; }
    const Vector3& GetEye() const { return eye; }
    const Vector3& GetTarget() const { return target; }
    const Vector3& GetWallCentre() const { return wallCentre; }
    const Nox::Mesh& GetLogo() const { return logo; }
    Nox::Mesh& GetLogo() { return logo; }
    const Sprite& GetSun() const { return sun; }
    const LogoRays& GetRays() const { return rays; }
    const Nox::Mesh& GetCentreSlab(int i) const { return centreSlabs[i]; }
    int GetCentreSlabCount() const { return centreSlabs.Count(); }
    EffectList<Dust>& GetDust() { return dust; }
    EffectList<Debris>& GetDebris() { return debris; }

private:
    void BuildWall();
    void BuildSlabs();
    void BuildFloor();
    void BuildPools();
    void MakeOwnBits();
    void EmptyFinishedPools();
    void ShowCentreSlabs(bool on);
    void UpdateCamera();
    void SimulateBricks(float dt);
    void SimulateFlying(Brick& b, float dt);
    void BreakBrick(Brick& b);
    void Smash();
    Nox::Transform BrickTransform(const Brick& b) const;
    Vector3 RaysPos() const;

    Nox::MeshData logoData;
    Nox::Array<Brick> bricks;
    EffectList<Dust> dust;
    EffectList<Debris> debris;
    Nox::Array<Nox::Mesh> floorTiles;
    Nox::Array<Nox::Mesh> outerSlabs;
    Nox::Array<Nox::Mesh> centreSlabs;
    Nox::Mesh logo;
    Nox::Mesh spare;  // never drawn
    Sprite unused;    // never drawn
    Sprite sun;
    Snow snow;
    EffectUI snowHost;  // never joins the tree
    LogoRays rays;
    Nox::Transform floorFrame;
    Vector3 eye;
    Vector3 target;
    Vector3 wallCentre;
    Vector3 floorPoint;
    Nox::MeshData slabData;
    Nox::Array<Nox::MeshData> floorData;  // one per tile
    Nox::MeshData wallData;               // when the content has no wall brick
    Nox::Array<ModelResource*> ownBits;   // owned; when it has no wall bits
    int state;
    float clock;
    float brickSize;
    float landCooldown;
};
