// The once-per-run preparation after the big load: sign-in, the share link,
// the two-frame play buttons, the models baked into the game's orientation
// and size, the small carousel bricks and the photo face skin.
#include "menus/load_ui.h"

#include <cmath>

#include "effects/brick_skin.h"
#include "foundation/file_io.h"
#include "foundation/string_functions.h"
#include "foundation/xml_node.h"
#include "foundation/xml_parser.h"
#include "gameplay/brick_prize.h"
#include "graphics/model.h"
#include "graphics/model_maker.h"
#include "graphics/resource_loader.h"
#include "graphics/resource_lookup.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "menus/image_process.h"
#include "shell/content_check.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/play_services.h"
#include "shell/save_state.h"

namespace {

const float kPi = 3.14159265358979323846f;
// The small brick's share of its sheet: 73/256.
const float kSmallUV = 0.28515625f;
// The two face materials of the photo brick.
const int kMelonFace = 37;
const int kSantaFace = 53;

ModelResource* FindModelLocked(Resources* registry, const wchar_t* name) {
    return dynamic_cast<ModelResource*>(registry->FindLocked(name));
}

// Halves the frame height: two frames, one column, two rows.
void MakeTwoFrameSheet(const wchar_t* name) {
    AnimationResource* sheet = FindAnimation(name);
    if (!sheet) return;
    AnimationData& a = sheet->anim;
    a.dv *= 0.5f;
    a.height /= 2;
    a.frames = 2;
    a.framesX = 1;
    a.framesY = 2;
}

// Rotated by pi about x, then by pi/2 about z, scaled.
Nox::Transform BrickView(float scale) {
    Nox::Transform v;
    v.RotateX(kPi);
    v.RotateZ(0.5f * kPi);
    v.Scale(Vector3(scale, scale, scale));
    return v;
}

// The model's transform, then v, goes into its vertices.
void Bake(Nox::Model& model, const Nox::Transform& v) {
    Nox::Transform t = model.GetTransform();
    v.TransformTransform(t);
    model.SetTransform(Nox::Transform());
    model.ApplyVertexTransform(t);
    model.CalcFinalGeometry();
}

void BakeNamed(Resources* registry, const wchar_t* name, const Nox::Transform& v) {
    ModelResource* r = FindModelLocked(registry, name);
    if (r) Bake(r->model, v);
}

// models: the "Resources/Models" node, found before the lock is taken (the
// resource list may still have to be read through the registry).
void BakeBrickModels(Resources* registry, const XMLNode* models) {
    if (!models) return;
    Nox::Transform v = BrickView(0.5f * gBrickW);
    for (int i = 0; i < models->GetSubNodeCount(); ++i) {
        const wchar_t* name = models->GetSubNodeAt(i)->GetParamValue(L"name");
        if (name && name[0]) BakeNamed(registry, name, v);
    }
}

// "smallbrick<index>": a copy of each skin's model drawn from its "_sm" sheet.
void MakeSmallBricks(Resources* registry) {
    GameData* data = GameData::GetInstance();
    Nox::Array<ModelResource*> made;
    {
        CriticalSection::BlockLock lock(registry->GetLock());
        for (int i = 0; i < data->GetSkinCount(); ++i) {
            const SkinData& skin = data->GetSkin(i);
            ModelResource* source = FindModelLocked(registry, skin.model.c_str());
            if (!source) continue;
            CString<wchar_t> sheetName = skin.anim;
            sheetName += L"_sm";
            AnimationResource* sheet = dynamic_cast<AnimationResource*>(registry->FindLocked(sheetName.c_str()));
            wchar_t name[64];
            Nox::StringPrintfW(name, 64, L"smallbrick%d", skin.index);
            ResourceParams params;
            params.AddParam(L"name", name);
            params.AddParam(L"type", L"model");
            ModelResource* small = new ModelResource(params);
            small->model = source->model;
            if (sheet) small->anim = sheet->anim;
            if (sheet && sheet->anim.texture) {
                const AnimationData& a = sheet->anim;
                int tw, th;
                SheetTextureSize(a.texture, tw, th);
                for (int k = 0; k < small->model.GetUVCount(); ++k) {
                    Vector2 uv = small->model.GetUV(k);
                    small->model.SetUV(k, Vector2(a.originX * a.width / tw + kSmallUV * uv.x,
                                                  a.originY * a.height / th + kSmallUV * uv.y));
                }
                small->model.CalcMeshData();
            }
            made.Push(small);
        }
    }
    // Add takes the lock itself.
    for (int i = 0; i < made.Count(); ++i)
        if (!registry->Add(made[i])) delete made[i];
}

void BakeClawMachine(Resources* registry) {
    BakeNamed(registry, L"crate", BrickView(0.3f));

    Nox::Transform machineV;
    machineV.RotateZ(-0.5f * kPi);
    machineV.RotateX(-0.5f * kPi);
    machineV.Scale(Vector3(gMachineSize, gMachineSize, gMachineSize));
    BakeNamed(registry, L"machine", machineV);

    // The handle keeps its place as its pivot.
    if (ModelResource* handle = FindModelLocked(registry, L"handle")) {
        Nox::Transform t = handle->model.GetTransform();
        Vector3 pivot = t.GetPos();
        t.SetPos(Vector3(0.0f, 0.0f, 0.0f));
        machineV.TransformTransform(t);
        handle->model.SetTransform(Nox::Transform());
        handle->model.ApplyVertexTransform(t);
        handle->model.CalcFinalGeometry();
        machineV.TransformVec(pivot);
        Nox::Transform placed;
        placed.SetPos(pivot);
        handle->model.SetTransform(placed);
    }

    const wchar_t* const claws[] = {L"claw1", L"claw2", L"claw_pin", L"claw_wire"};
    for (const wchar_t* name : claws) {
        ModelResource* r = FindModelLocked(registry, name);
        if (!r) continue;
        Nox::Transform keep = r->model.GetTransform();
        Nox::Transform t = keep;
        Nox::Transform grow;
        grow.Scale(Vector3(1.1f, 1.1f, 1.1f));
        grow.TransformTransform(t);
        r->model.SetTransform(Nox::Transform());
        r->model.ApplyVertexTransform(t);
        r->model.CalcFinalGeometry();
        r->model.SetTransform(keep);
    }
}

// The photo face: the face model of the chosen face material, the player's
// photo (or the built-in face), its saved placement, then the brick skin.
void SetUpPhotoSkin() {
    SaveState* save = SaveState::GetInstance();
    bool melon = save->GetUserData().faceMaterial == kMelonFace;
    {
        Resources* registry = Resources::GetInstance();
        CriticalSection::BlockLock lock(registry->GetLock());
        ModelResource* face = FindModelLocked(registry, melon ? L"melonhead_face" : L"santa_face");
        if (face) {
            g_custom.baseModel = face->model;
            g_custom.meshModel = face->model;
        }
    }
    g_custom.material = melon ? kMelonFace : kSantaFace;

    FileName path = SaveState::GetUserPath();
    path.SetFileName(ImageProcess::kPhotoFile);
    Nox::Array<uint8_t> bytes;
    if (Nox::ReadWholeFile(path.GetPath(), bytes)) LoadCustomSkin(bytes);
    if (!g_custom.skinAnim.texture) {
        // No photo of the player yet, or one that does not decode: the built-in face.
        RawResource* raw = FindRaw(L"melonface");
        if (raw) {
            bytes = raw->bytes;
            LoadCustomSkin(bytes);
        }
    }
    ApplySkinTransform(save->GetSkinTransform(g_custom.material), g_custom.meshModel);
    LoadSkin();
}

}  // namespace

void LoadUI::RunSetupStage() {
    // A skin without its model would be an invisible brick that cannot be tapped.
    CheckBrickModels();
    QelGameCenter::GetInstance()->Authenticate();
    GameStrings* strings = GameStrings::GetInstance();
    CString<wchar_t> link = strings->Get(L"ShareLink_Google");
    strings->Set(L"LinkVar", link.c_str());

    MakeTwoFrameSheet(L"btn_arcadeplay");
    MakeTwoFrameSheet(L"btn_speedplay");

    Resources* registry = Resources::GetInstance();
    XMLParser* xml = GetResourceXML();
    const XMLNode* models = xml ? xml->FindNode(L"Resources/Models") : nullptr;
    {
        CriticalSection::BlockLock lock(registry->GetLock());
        BakeBrickModels(registry, models);
    }
    MakeSmallBricks(registry);
    {
        CriticalSection::BlockLock lock(registry->GetLock());
        BakeClawMachine(registry);
    }
    SetUpPhotoSkin();
}
