// Brick skins and the brick mesh.
//
// Every brick on the board and in the menus is a BrickMesh: the brick's model
// in the look of a BrickSkin, its shadow on the floor and, for two skins, a
// glow sprite. g_skin is the skin the player plays with, g_custom the photo
// face skin whose texture is the player's own photo.
#pragma once

#include "foundation/array.h"
#include "foundation/transform.h"
#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/mesh.h"
#include "graphics/model.h"
#include "graphics/render_node.h"
#include "graphics/resource_script.h"
#include "graphics/sprite.h"
#include "shell/brick_material.h"

class ITexture;
class VertexBuffer;
struct SkinTransform;

struct BrickSkin {
    AnimationData skinAnim;  // "brick_anim" of the skin group; the photo for g_custom
    AnimationData glowAnim;  // copy of skinAnim; frame 1 is the glow
    Nox::Model baseModel;
    Nox::Model meshModel;    // the one drawn; the photo transform rewrites its UVs
    int material;            // BrickMaterial
    int shadowFrame;         // negative: no shadow
    float reflectOpacity;
    Nox::Mesh mesh;

    BrickSkin() : material(MATERIAL_BRICK), shadowFrame(0), reflectOpacity(0.0f) {}

    // The mesh takes the shared mesh buffer, the picture, meshModel's data
    // and the material's shader.
    void InitMesh();
};

extern BrickSkin g_skin;
extern BrickSkin g_custom;
extern ResourceScript g_brickScript;  // resources of the loaded skin group
extern int g_loadIndex;               // skin index whose group is loaded, -1 none

BrickSkin& GetSkin();
BrickSkin& GetCustomSkin();

// Shader state of a skin mesh of that material.
int SkinShader(int material);

// Loads g_skin from the player's selected skin (a face brick follows the
// player's face material); the skin group is loaded only when the index
// changes.
void LoadSkin();
// Rewrites every UV of the model by the offset, scale and angle of t, then
// rebuilds its geometry and mesh data.
void ApplySkinTransform(const SkinTransform& t, Nox::Model& model);
// The photo: decoded into g_custom's texture, then LoadSkin. Empty bytes or a
// picture without size change nothing (the bytes stay); on success the bytes
// are freed.
void LoadCustomSkin(Nox::Array<unsigned char>& jpegBytes);
// Deletes the photo texture and clears g_custom's picture (at shutdown).
void ReleaseCustomSkin();
// After a context loss: makes the photo texture again from the kept photo
// pixels. False when there is no photo.
bool RestoreCustomSkin();

class BrickMesh : public RenderNode {
public:
    BrickMesh();
    BrickMesh(const BrickMesh& other);
    BrickMesh& operator=(const BrickMesh& other);
    ~BrickMesh() override {}

    void Initialize(VertexBuffer* vb);
    void SetSkin(const BrickSkin& skin);

    void SetTransform(const Nox::Transform& t);
    // Translation only.
    void SetPos(const Vector3& p);
    void SetScale(const Vector3& s);
    void SetOpacity(float o) { opacity = o; }
    void SetShadowOpacity(float o) { shadowOpacity = o; }
    // Draws the brick with the flash shader while set.
    void Flash(bool on) { flash = on; }
    void SetFloor(const Vector3& point, const Vector3& normal);

    // Pass 0 the brick, 1 the floor sprite, 2 the glow; 1 after pass 2.
    int RenderPass(int pass, Renderer& r) override;

    const BrickSkin* GetSkin() const { return skin; }
    int GetMaterial() const { return material; }
    const Nox::Transform& GetTransform() const { return transform; }
    const Vector3& GetScale() const { return scale; }
    float GetOpacity() const { return opacity; }
    bool IsFlashing() const { return flash; }
    Nox::Mesh& GetMesh() { return mesh; }
    Nox::Mesh& GetFaceMesh() { return faceMesh; }
    Sprite& GetShadow() { return shadow; }
    Sprite& GetOverlay() { return overlay; }

    AnimationData brickAnim;
    AnimationData shadowAnim;
    AnimationData glowAnim;
    ITexture* normalTex;

private:
    void CopyFrom(const BrickMesh& other);
    void DrawBrick(Renderer& r);
    void DrawShadow(Renderer& r);
    void DrawGlow(Renderer& r);

    const BrickSkin* skin;
    Nox::Mesh mesh;
    Nox::Mesh faceMesh;
    Sprite overlay;
    Sprite shadow;
    Nox::Transform transform;
    Nox::Transform floor;
    Vector3 floorNormal;
    Vector3 floorPoint;
    Vector3 scale;
    int material;
    float opacity;
    float shadowOpacity;
    bool flash;
};
