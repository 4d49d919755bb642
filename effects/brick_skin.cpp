/*
 * Turns the selected skin and the player's photo into brick pictures and draws bricks with them.
 * LoadSkin picks a skin, swaps its resource group and fills g_skin; LoadCustomSkin decodes a photo
 * into g_custom and keeps the pixels for rebuilding the texture. BrickMesh::SetSkin copies mesh
 * and animations from these, and RenderPass then draws brick, shadow and glow.
 * BrickMesh::Initialize must run before SetSkin, which needs the shadow sheet it fetches.
 */
#include "effects/brick_skin.h"

#include <cmath>

#include "foundation/cstring.h"
#include "foundation/xml_parser.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/resource_loader.h"
#include "graphics/resource_lookup.h"
#include "graphics/resource_makers.h"
#include "graphics/resources.h"
#include "graphics/surface.h"
#include "graphics/texture.h"
#include "platform/host/director.h"
#include "platform/host/event.h"
#include "platform/host/event_dispatcher.h"
#include "shell/capture.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"

BrickSkin g_skin;
BrickSkin g_custom;
ResourceScript g_brickScript;
// Index of the skin whose group was loaded last; -1 matches no skin, so the first LoadSkin loads
// one.
int g_loadIndex = -1;

namespace {

// The photo texture we made, and its pixels for remaking it after a
// context loss (a surface texture cannot decode itself again).
Texture* s_photo = nullptr;
Surface* s_photoPixels = nullptr;
host::EventDispatcher* s_listening = nullptr;

const int kMaterialLightBulb = 31;
const int kMaterialLantern = 24;

}  // namespace

BrickSkin& GetSkin() { return g_skin; }
BrickSkin& GetCustomSkin() { return g_custom; }

int SkinShader(int material) {
    if (material == MATERIAL_GOLD) return 6;
    if (material == MATERIAL_BOMB) return 4;
    return 7;
}

void BrickSkin::InitMesh() {
    mesh.SetVertexBuffer(VB::pMeshVB);
    mesh.SetAnimation(skinAnim);
    mesh.SetMeshData(&meshModel.meshData);
    mesh.SetShader(SkinShader(material));
}

// ---------------------------------------------------------------- LoadSkin

namespace {

// The skin index to load: a face brick wears the player's face material.
int SelectedSkinIndex(const GameData& data) {
    const UserData& user = SaveState::GetInstance()->GetUserData();
    int count = data.GetSkinCount();
    int i = user.selectedSkin;
    // A save from elsewhere may hold any number.
    if (i < 0 || i >= count) i = 0;
    // The player's face choice outranks the saved index: the first skin with that material is
    // used, and the saved one stays if there is none.
    if (IsFaceMaterial(data.GetSkin(i).material)) {
        for (int k = 0; k < count; ++k)
            if (data.GetSkin(k).material == user.faceMaterial) return k;
    }
    return i;
}

void LoadSkinGroup(const SkinData& skin) {
    // Unloading goes by the script's entries, so it must come before Clear. When the new node is
    // missing, nothing takes the old group's place.
    UnloadResources(g_brickScript);
    g_brickScript.Clear();
    XMLParser* xml = GetResourceXML();
    CString<wchar_t> path(L"Resources/");
    path += skin.anim;
    const XMLNode* node = xml ? xml->FindNode(path.c_str()) : nullptr;
    if (node) {
        g_brickScript.AddNode(node);
        LoadResources(g_brickScript);
    }
}

// A copy of the named model; the base brick when the skin's model is missing.
bool CopyModel(const wchar_t* name, Nox::Model& out) {
    Resources* registry = Resources::GetInstance();
    // found points into the registry, so the lock is held until the model has been copied out.
    CriticalSection::BlockLock lock(registry->GetLock());
    const ModelResource* found = dynamic_cast<const ModelResource*>(registry->FindLocked(name));
    if (!found) found = dynamic_cast<const ModelResource*>(registry->FindLocked(L"mdl_brick"));
    if (!found) return false;
    out = found->model;
    return true;
}

}  // namespace

void LoadSkin() {
    GameData* data = GameData::GetInstance();
    if (data->GetSkinCount() == 0) return;
    const int i = SelectedSkinIndex(*data);
    const SkinData& skin = data->GetSkin(i);
    // The group is reloaded only when the index changes; the rest runs on each call and refreshes
    // g_skin.
    if (i != g_loadIndex) {
        g_loadIndex = i;
        LoadSkinGroup(skin);
    }
    GetAnimResource("brick_anim", g_skin.skinAnim);
    g_skin.glowAnim = g_skin.skinAnim;
    if (!CopyModel(skin.model.c_str(), g_skin.baseModel)) g_skin.baseModel = Nox::Model();
    g_skin.meshModel = g_skin.baseModel;
    g_skin.material = skin.material;
    g_skin.shadowFrame = skin.shadowFrame;
    g_skin.reflectOpacity = skin.reflectOpacity;
    g_skin.InitMesh();
}

// Scales around the texture's centre, then rotates, then shifts; all zeros change nothing. With
// scaleX 1 and no turn or shift, u 0.75 becomes 1. The coordinates are changed in place, so a
// second call works on the result of the first.
void ApplySkinTransform(const SkinTransform& t, Nox::Model& model) {
    const float c = std::cos(t.rotation), s = std::sin(t.rotation);
    const float su = 1.0f + t.scaleX, sv = 1.0f + t.scaleY;
    for (int i = 0; i < model.uvs.Count(); ++i) {
        Vector2& uv = model.uvs[i];
        const float x = uv.x - 0.5f, y = uv.y - 0.5f;
        uv = Vector2(0.5f + t.x + c * su * x - s * sv * y, 0.5f + t.y + s * su * x + c * sv * y);
    }
    model.CalcFinalGeometry();
    model.CalcMeshData();
}

// ---------------------------------------------------------------- the photo

namespace {

void ListenForContextLoss() {
    host::Director* director = host::Director::Get();
    if (!director) return;
    host::EventDispatcher* events = director->GetEventDispatcher();
    if (events == s_listening) return;
    // After the shell's own listener, which restores the device first.
    host::CustomListener* l =
        new host::CustomListener(host::kEventRendererRecreated, [](host::CustomEvent*) { RestoreCustomSkin(); });
    events->AddListener(l, 2);
    s_listening = events;
}

}  // namespace

void LoadCustomSkin(Nox::Array<unsigned char>& jpegBytes) {
    if (jpegBytes.Count() == 0) return;
    Surface picture;
    if (!DecompressJPEG(jpegBytes, picture)) return;
    if (picture.GetWidth() <= 0 || picture.GetHeight() <= 0) return;
    // The caller's bytes are freed once decoded; after a failed decode they stay, and so does the
    // old photo.
    jpegBytes.Purge();

    // Refilling the same Texture object keeps pointers to it valid. Otherwise the old one is
    // deleted after the new one exists, so a failure leaves it in place.
    if (s_photo && g_custom.skinAnim.texture == s_photo) {
        s_photo->CreateFromSurface(picture);
    } else {
        ResourceParams params;
        params.AddParam(L"name", L"user_image");
        params.AddParam(L"type", L"texture");
        TextureMaker maker;
        IResource* made = maker.CreateTextureFromSurface(params, &picture);
        if (!made) return;
        delete s_photo;
        s_photo = static_cast<Texture*>(made);
    }
    if (!s_photoPixels) s_photoPixels = new Surface();
    *s_photoPixels = picture;
    ListenForContextLoss();

    g_custom.skinAnim.Initialize(s_photo);
    g_custom.InitMesh();
    LoadSkin();
}

// Rebuilds the texture in place, so animations and meshes that point to it need no change. Returns
// false without a photo, which covers an event arriving after ReleaseCustomSkin.
bool RestoreCustomSkin() {
    if (!s_photo || !s_photoPixels || s_photoPixels->GetWidth() <= 0) return false;
    return s_photo->CreateFromSurface(*s_photoPixels);
}

void ReleaseCustomSkin() {
    if (s_photo) {
        // Nothing may keep drawing with the texture that goes.
        if (g_custom.skinAnim.texture == s_photo) g_custom.skinAnim.texture = nullptr;
        if (g_custom.glowAnim.texture == s_photo) g_custom.glowAnim.texture = nullptr;
        g_custom.mesh.SetAnimation(g_custom.skinAnim);
        delete s_photo;
        s_photo = nullptr;
    }
    delete s_photoPixels;
    s_photoPixels = nullptr;
    // This runs at shutdown, before the shared buffers go: the photo mesh
    // (a global that outlives them) lets go of its range now.
    g_custom.mesh.SetVertexBuffer(nullptr);
}

// ---------------------------------------------------------------- BrickMesh

BrickMesh::BrickMesh()
    : normalTex(nullptr),
      skin(nullptr),
      scale(1.0f, 1.0f, 1.0f),
      material(MATERIAL_BRICK),
      opacity(1.0f),
      shadowOpacity(1.0f),
      flash(false) {}

BrickMesh::BrickMesh(const BrickMesh& other) : RenderNode(other) { CopyFrom(other); }

BrickMesh& BrickMesh::operator=(const BrickMesh& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

// The copy constructor and assignment both rely on this list, so a new field has to be added here.
// Copies share the skin pointer.
void BrickMesh::CopyFrom(const BrickMesh& o) {
    brickAnim = o.brickAnim;
    shadowAnim = o.shadowAnim;
    glowAnim = o.glowAnim;
    normalTex = o.normalTex;
    skin = o.skin;
    mesh = o.mesh;
    faceMesh = o.faceMesh;
    overlay = o.overlay;
    shadow = o.shadow;
    transform = o.transform;
    floor = o.floor;
    floorNormal = o.floorNormal;
    floorPoint = o.floorPoint;
    scale = o.scale;
    material = o.material;
    opacity = o.opacity;
    shadowOpacity = o.shadowOpacity;
    flash = o.flash;
}

void BrickMesh::Initialize(VertexBuffer* vb) {
    for (Sprite* s : {&overlay, &shadow}) {
        s->SetVertexBuffer(vb);
        s->SetAnimation(AnimationData());
        s->SetOrigin(Vector2(0.5f, 0.5f));
    }
    GetAnimResource("shadows", shadowAnim);
    normalTex = FindTexture(L"normal");
    opacity = shadowOpacity = 1.0f;
    scale = Vector3(1.0f, 1.0f, 1.0f);
    flash = false;
}

// Keeps the address of s, because DrawBrick reads its reflectOpacity at draw time, so the skin
// must outlive this mesh.
void BrickMesh::SetSkin(const BrickSkin& s) {
    skin = &s;
    // Shader 0 marks a sprite as not in use: DrawShadow and DrawGlow return on it. The branches
    // below switch on what the material needs.
    overlay.SetShader(0);
    shadow.SetShader(0);
    brickAnim = s.skinAnim;
    glowAnim = s.glowAnim;
    material = s.material;
    mesh = s.mesh;
    mesh.SetAnimation(brickAnim);
    mesh.SetTransform(transform);
    mesh.SetScale(scale);

    // Frame 1 of the sheet is the light. Without a second frame both lamp materials fall through
    // to an ordinary shadow.
    const bool twoFrames = glowAnim.frames >= 2;
    if (material == kMaterialLightBulb && twoFrames) {
        overlay.SetShader(2);
        overlay.SetAnimation(glowAnim.GetFrameAnim(1));
        overlay.SetSize(Vector2(1.5f * gBrickW, 1.5f * gBrickW));
        return;
    }
    if (material == kMaterialLantern && twoFrames) {
        // The glow lies on the floor where the shadow would be.
        shadow.SetShader(2);
        shadow.SetAnimation(glowAnim.GetFrameAnim(1));
        shadow.SetSize(Vector2(2.0f * gBrickW, 2.0f * gBrickW));
        shadow.SetOpacity(1.0f);
        return;
    }
    if (material == MATERIAL_BOMB) mesh.SetShader(4);
    if (IsFaceMaterial(material)) {
        faceMesh = g_custom.mesh;
        faceMesh.SetTransform(transform);
        faceMesh.SetScale(scale);
    }

    // A negative frame means no shadow, and the height test guards the division below. A 64 by 32
    // sheet gives a shadow 2.5 brick heights wide and 1.25 high.
    if (s.shadowFrame >= 0 && shadowAnim.height > 0) {
        shadow.SetShader(16);
        shadow.SetAnimation(shadowAnim);
        shadow.SetColor(0xFF000000);
        shadow.SetFrame(s.shadowFrame);
        const float h = 1.25f * gBrickH;
        shadow.SetSize(Vector2(float(shadowAnim.width) / float(shadowAnim.height) * h, h));
        shadow.SetOpacity(1.0f);
    }
}

void BrickMesh::SetTransform(const Nox::Transform& t) {
    transform = t;
    mesh.SetTransform(t);
    faceMesh.SetTransform(t);
}

void BrickMesh::SetPos(const Vector3& p) {
    transform.SetPos(p);
    mesh.SetPos(p);
    faceMesh.SetPos(p);
}

void BrickMesh::SetScale(const Vector3& s) {
    scale = s;
    mesh.SetScale(s);
    faceMesh.SetScale(s);
}

// Inverting the view matrix leaves the normal in row 2, where DrawShadow reads it. The up vector
// is the normal with its components moved round: (0, 0, 1) gives (0, 1, 0). The normal must have
// unit length, or DrawShadow's distance is wrong.
void BrickMesh::SetFloor(const Vector3& point, const Vector3& normal) {
    floor.LookAtRH(Vector3(), -normal, Vector3(normal.y, normal.z, normal.x));
    floor.Invert();
    floor.SetPos(point);
    floorPoint = point;
    floorNormal = normal;
}

void BrickMesh::DrawBrick(Renderer& r) {
    int shader = skin ? mesh.GetShader() : 6;
    if (flash) shader = 10;
    // Masking out 0x10 treats materials that differ in that bit alone as one. The face picture is
    // set at each draw, so a new photo shows without another SetSkin.
    if ((material & ~0x10) == MATERIAL_MELONHEAD) {
        faceMesh.SetAnimation(g_custom.skinAnim);
        faceMesh.SetShader(shader);
        faceMesh.SetTransform(transform);
        faceMesh.SetScale(mesh.GetScale());
        faceMesh.SetOpacity(opacity);
        faceMesh.Render(r);
    }
    r.SetTexture(1, normalTex);
    r.GetUniformData().SetUniform("u_reflectOpacity", skin ? skin->reflectOpacity : 0.0f);
    const int own = mesh.GetShader();
    mesh.SetShader(shader);
    mesh.SetTransform(transform);
    mesh.SetScale(scale);
    mesh.SetOpacity(opacity);
    mesh.Render(r);
    // The flash is a drawing state, not the skin's shader.
    if (own != shader) mesh.SetShader(own);
}

void BrickMesh::DrawShadow(Renderer& r) {
    if (shadow.GetShader() == 0) return;
    const Vector3 at = transform.GetPos();
    // h is the signed distance from the floor along the normal; l falls from 1 on the floor to 0
    // at two scaled brick heights, where the shadow ends. One brick height up at scale 1 gives
    // 0.5: half the opacity and twice the size.
    const float h = Dot(at - floorPoint, floorNormal);
    const float l = h / (-2.0f * gBrickH * scale.z) + 1.0f;
    // Written as a negation so that a NaN, from h and scale.z both 0, also ends here.
    if (!(l > 0.0f)) return;
    const float a = l < 1.0f ? l : 1.0f;
    const Vector3 n = floor.GetRow(2);
    Vector3 x = transform.GetRow(0);
    // Removing the part along n lays the brick's x axis flat on the floor, so the shadow turns
    // with the brick and shrinks as that axis tilts.
    x -= n * Dot(x, n);
    Nox::Transform t;
    t.SetRow(0, x);
    t.SetRow(1, Cross(n, x));
    t.SetRow(2, n);
    t.SetPos(at - floorNormal * h);
    shadow.SetTransform(t);
    shadow.SetScale(Vector2((3.0f - 2.0f * a) * scale.x, (3.0f - 2.0f * a) * scale.y));
    shadow.SetOpacity(a * opacity * shadowOpacity);
    shadow.Render(r);
}

void BrickMesh::DrawGlow(Renderer& r) {
    if (overlay.GetShader() == 0) return;
    overlay.SetScale(Vector2(scale.x, scale.y));
    // The offsets run along the brick's own axes, so the glow's centre follows its turns, though
    // the overlay itself is not rotated here.
    overlay.SetPos(transform.GetPos() + transform.GetRow(1) * (-0.175f * gBrickH) +
                   transform.GetRow(2) * (-0.4f * gBrickW));
    overlay.SetOpacity(opacity * 0.5f);
    overlay.Render(r);
}

// Bricks write depth, the shadow tests against it without writing, and the glow ignores it, so the
// passes belong in the order 0, 1, 2. The caller's depth test is put back. The result is 0 while
// passes remain and 1 from pass 2 on.
int BrickMesh::RenderPass(int pass, Renderer& r) {
    const DEPTHTEST saved = r.GetDepthTest();
    switch (pass) {
        case 0:
            r.SetDepthTest(DT_READWRITE);
            DrawBrick(r);
            break;
        case 1:
            r.SetDepthTest(DT_READONLY);
            DrawShadow(r);
            break;
        case 2:
            r.SetDepthTest(DT_OFF);
            DrawGlow(r);
            break;
        default:
            break;
    }
    r.SetDepthTest(saved);
    return pass > 1 ? 1 : 0;
}
