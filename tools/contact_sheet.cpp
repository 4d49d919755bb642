/*
 * Loads the content in two stages, records a named check for each entry, then lays the loaded
 * pieces out on one picture and reads it back. LoadContactSheetContent has to run first: besides
 * registering the resources, it fills g_packSprites, and DrawContactSheet takes its rows of
 * sprites from that list. Drawing collects its objects in a Sheet, hands them to a Renderer, and
 * copies the frame out before the objects are released.
 */
#include "tools/contact_sheet.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/xml_parser.h"
#include "graphics/box9.h"
#include "graphics/camera.h"
#include "graphics/font.h"
#include "graphics/graphics.h"
#include "graphics/mesh.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/resource_loader.h"
#include "graphics/resource_lookup.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "graphics/sprite.h"
#include "graphics/text_box.h"
#include "graphics/texture_atlas.h"
#include "graphics/vertex_buffer.h"
#include "graphics/vertex_traits.h"

namespace Content {

namespace {

const char* const kFontPacks[] = {"xml_fontpack1", "xml_fontpack2"};
const char* const kSpritePacks[] = {"xml_uipack", "xml_gamepack", "xml_logopack", "xml_characterpack",
                                    "xml_brickpack"};
// Matched by index with kSamples and kScales in DrawContactSheet, so a font added, removed or
// moved here needs the same change there and in that loop's count of 8.
const char* const kFonts[] = {"duro_large", "duro_med", "duro_small", "mirel_small",
                              "round_large", "brick_score", "brick_score_yellow", "brick_score_red"};

// Sprite names of each pack, as its atlas converted them.
std::vector<std::vector<std::string>> g_packSprites;

// Keeps only the low byte of each wide character. That is exact for ASCII names; any other name
// would come out changed, and looking it up would fail.
std::string Narrow(const CString<wchar_t>& s) {
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i) out += char(s.c_str()[i]);
    return out;
}

// Without a parsed resource XML the script stays as it was, so the group adds neither resources
// nor checks.
void AddGroup(const wchar_t* path, ResourceScript& script) {
    XMLParser* xml = GetResourceXML();
    if (xml && xml->GetRootNode()) script.AddNode(xml->FindNode(path));
}

bool Registered(const std::string& name) { return Resources::GetInstance()->Get(name.c_str()) != nullptr; }

void Check(std::vector<SheetCheck>& checks, const std::string& name, bool ok) { checks.push_back({name, ok}); }

}  // namespace

bool LoadContactSheetContent(std::vector<SheetCheck>& checks) {
    checks.clear();
    ResourceScript first;
    AddGroup(L"Resources/Startup", first);
    AddGroup(L"Resources/LoadXML", first);
    LoadResources(first);
    // Checked by name because a group that yields nothing puts no entries in the script, and so
    // produces no checks of its own.
    Check(checks, "xml_resources", Registered("xml_resources"));
    for (int i = 0; i < first.GetResourceCount(); ++i) {
        std::string name = Narrow(first.GetParams(i)->GetParamValue(L"name"));
        Check(checks, name, Registered(name));
    }

    // The loading screen's second stage: atlases first, then the lists.
    ResourceScript second;
    for (const char* pack : kFontPacks) {
        XMLParser parser;
        ParseXML(dynamic_cast<RawResource*>(Resources::GetInstance()->Get(pack)), parser);
        ParseTexturePackerFonts(parser, 1.0f, second);
    }
    g_packSprites.clear();
    for (const char* pack : kSpritePacks) {
        XMLParser parser;
        ParseXML(dynamic_cast<RawResource*>(Resources::GetInstance()->Get(pack)), parser);
        // The pack is converted twice: into a script of its own, which tells which names belong to
        // it, and into the shared one, which is what gets loaded.
        ResourceScript one;
        ParseTexturePackerResources(parser, 1.0f, one);
        std::vector<std::string> names;
        // Starts at 1, so the first entry of the conversion never becomes a sprite in the pack's
        // row.
        for (int i = 1; i < one.GetResourceCount(); ++i) names.push_back(Narrow(one.GetParams(i)->GetParamValue(L"name")));
        // Pushed even when empty, which keeps the index in g_packSprites equal to the pack's place
        // in kSpritePacks.
        g_packSprites.push_back(names);
        ParseTexturePackerResources(parser, 1.0f, second);
    }
    AddGroup(L"Resources/UI", second);
    AddGroup(L"Resources/Menu", second);
    AddGroup(L"Resources/Game", second);
    AddGroup(L"Resources/Models", second);
    LoadResources(second);
    for (int i = 0; i < second.GetResourceCount(); ++i) {
        std::string name = Narrow(second.GetParams(i)->GetParamValue(L"name"));
        Check(checks, name, Registered(name));
    }
    for (const char* font : kFonts) {
        const Font* f = FindFont(font);
        // A space may have nothing to draw, so it is tested by its advance, while the 8 must have
        // a texture. The leading test of f turns a font that was not found into a failed check.
        Check(checks, std::string("font ") + font, f && f->GetGlyph(L'8').texture && f->GetGlyph(L' ').xAdvance > 0);
    }
    const ModelResource* brick = FindModel("mdl_brick");
    Check(checks, "model mdl_brick", brick && brick->model.GetFaceCount() > 0 && brick->anim.texture);
    AnimationData panel;
    GetAnimResource("dialog_box", panel);
    // With u at 0 and du at 1 the frame spans the full width of its texture, which a sprite
    // sharing an atlas row would not. The art table draws this picture 256 pixels wide, so 200
    // leaves some room.
    Check(checks, "dialog_box is a whole texture", panel.texture && panel.u == 0 && panel.du == 1 && panel.width >= 200);
    GetAnimResource("mission_box", panel);
    Check(checks, "mission_box is a whole texture", panel.texture && panel.u == 0 && panel.du == 1 && panel.width >= 40);
    bool all = true;
    for (const SheetCheck& c : checks) all = all && c.loaded;
    return all;
}

namespace {

// Everything drawn, kept alive until the frame is read back.
struct Sheet {
    // Held by pointer so that a reference returned by AddSprite stays valid when the vector grows.
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::vector<std::unique_ptr<TextBox>> texts;
    std::vector<std::unique_ptr<Box9>> panels;
    std::vector<std::unique_ptr<Nox::Mesh>> meshes;
    // Both buffers must be set before the first Add call, which passes them on. The sheet does not
    // own them.
    VertexBuffer* spriteVB = nullptr;
    VertexBuffer* meshVB = nullptr;

    // Places the sprite by its centre. A positive fit caps the longer side and never enlarges:
    // logo_picture is 512 x 256, so a fit of 340 scales it by 0.664 to 340 x 170. A fit of 0 keeps
    // the natural size.
    Sprite& AddSprite(const char* name, float x, float y, float fit) {
        AnimationData anim;
        GetAnimResource(name, anim);
        sprites.emplace_back(new Sprite());
        Sprite& s = *sprites.back();
        s.SetVertexBuffer(spriteVB);
        s.SetAnimation(anim);
        s.SetShader(SHADER_TEXTURE);
        s.SetOrigin(Vector2(0.5f, 0.5f));
        float big = std::fmax(float(anim.width), float(anim.height));
        if (fit > 0 && big > fit) s.SetScale(Vector2(fit / big, fit / big));
        s.SetPos(Vector3(x, y, 0));
        return s;
    }

    void AddText(const char* font, const wchar_t* text, float x, float y, float scale) {
        texts.emplace_back(new TextBox(FindFont(font), 0));
        TextBox& t = *texts.back();
        t.SetVertexBuffer(spriteVB);
        t.SetShader(SHADER_TEXTURE);
        t.SetBounds(0, 0, 1400, 200);
        t.SetScale(scale);
        t.SetText(text);
        t.SetPos(Vector3(x, y, 0));
    }

    void AddPanel(const char* name, float corner, float margin, float x, float y, float w, float h) {
        AnimationData anim;
        GetAnimResource(name, anim);
        panels.emplace_back(new Box9());
        Box9& b = *panels.back();
        b.Initialize(meshVB, anim, corner, corner, margin);
        b.SetSize(Vector2(w, h));
        b.SetPos(Vector3(x, y, 0));
    }
};

}  // namespace

// Returns false when there is no device or when GL reports an error at the end. The error flag
// stays set until it is read, so an error from before this call can also fail it.
bool DrawContactSheet(int width, int height, std::vector<unsigned char>& rgba) {
    Graphics* device = Graphics::Ref();
    if (!device) return false;
    VertexTraits traits;
    SpriteVertexTraits::GetTraits(traits);
    Sheet sheet;
    sheet.spriteVB = device->CreateVertexBuffer(65536, traits, BU_STREAM, BP_DEFAULT);
    // This refills the same traits object, so the sprite buffer has to be created before this
    // line.
    MeshVertexTraits::GetTraits(traits);
    sheet.meshVB = device->CreateVertexBuffer(4096, traits, BU_STREAM, BP_DEFAULT);

    // The game's view: a 1024-unit-high virtual screen centred on the origin.
    const float w = float(width), h = float(height);
    Nox::Camera cam(w, h, h / 1024.0f, gViewDepth);
    cam.SetPos(Vector3(0, 0, -gViewDepth));
    // Half the view's width, negated: -512 for a square sheet, -1024 for one twice as wide as
    // high. Positions built on left follow the left edge, those on -left the right edge, and y
    // grows downward from top.
    float left = -512.0f * float(width) / float(height), top = -512.0f;

    // Backdrop, then the loading picture as a thumbnail.
    Sprite& backdrop = sheet.AddSprite("bg_loading", 0, 0, 0);
    // Overrides the natural size to cover the whole view, 1024 units wide on a square sheet.
    backdrop.SetSize(Vector2(-2 * left, 1024));
    backdrop.SetOpacity(0.25f);
    sheet.AddSprite("bg_loading", left + 120, top + 120, 220);

    // Every font writing a line.
    static const wchar_t* const kSamples[] = {
        L"duro_large: Tap the bricks!", L"duro_med: Arcade \x00C9t\x00E9 \x00C0 bient\x00F4t",
        L"duro_small: The quick brown fox jumps over 1234567890", L"mirel_small: Prize costs 1,000 gold",
        L"round_large: ROUND 3", L"+1250 x4", L"12,345,678", L"00:59"};
    static const float kScales[] = {0.7f, 0.8f, 0.9f, 0.9f, 0.7f, 0.75f, 0.75f, 0.75f};
    // Lines are 52 units apart, so the eighth starts at top + 384, above the panels.
    for (int k = 0; k < 8; ++k) sheet.AddText(kFonts[k], kSamples[k], left + 250, top + 20 + k * 52.0f, kScales[k]);

    // The panels at two sizes each.
    sheet.AddPanel("dialog_box", 100, 20, left + 40, top + 470, 300, 220);
    sheet.AddPanel("dialog_box", 100, 6, left + 380, top + 450, 220, 300);
    sheet.AddPanel("mission_box", 20, 9, left + 40, top + 740, 200, 60);
    sheet.AddPanel("mission_box", 20, 9, left + 280, top + 780, 120, 120);

    // The sprites of each pack, a row per pack.
    for (size_t p = 0; p < g_packSprites.size(); ++p) {
        // A row per pack, squeezed to stay on the sheet as packs grow.
        float step = std::fmin(56.0f, 460.0f / float(std::max<size_t>(1, g_packSprites[p].size())));
        // A pack of 5 keeps the full step of 56 and a fit of 54; a pack of 20 gets 460 / 20 = 23
        // and a fit of 21. Counting an empty pack as 1 avoids a division by zero.
        for (size_t i = 0; i < g_packSprites[p].size(); ++i)
            sheet.AddSprite(g_packSprites[p][i].c_str(), -left - 428 + float(i) * step, top + 480 + float(p) * 70.0f,
                            std::fmin(54.0f, step - 2));
    }
    sheet.AddSprite("logo_picture", -left - 200, top + 930, 340);

    // The brick, lit from the upper left, turned to show three sides.
    const ModelResource* brick = FindModel("mdl_brick");
    // A missing model only leaves its place empty, since the load checks already report it.
    if (brick) {
        sheet.meshes.emplace_back(new Nox::Mesh());
        Nox::Mesh& m = *sheet.meshes.back();
        m.SetVertexBuffer(sheet.spriteVB);
        // Points into the loaded model, so the resource must stay loaded until the frame is drawn.
        m.SetMeshData(&brick->model.GetMeshData());
        m.SetAnimation(brick->anim);
        m.SetShader(SHADER_TEXTURE_MOD_DIFFUSE);
        m.EnableLighting(true);
        m.SetLightColorMin(0x505068);
        m.SetLightColorMax(0xFFFFFF);
        m.SetLightDir(Normalized(Vector3(0.45f, 0.55f, 0.7f)));
        Nox::Transform t;
        t.RotateY(0.6f);
        t.RotateX(-0.45f);
        t.SetPos(Vector3(left + 512, top + 900, 0));
        m.SetTransform(t);
        // Models are in model space; the game scales them by half a brick width.
        m.SetScale(Vector3(72.0f, 72.0f, 72.0f));
    }

    Renderer renderer(Renderer::kFrameIndices);
    renderer.SetTransform(TT_VIEW, cam.GetViewTransform());
    renderer.SetTransform(TT_PROJECTION, cam.GetProjTransform());
    glViewport(0, 0, width, height);
    glClearColor(0.93f, 0.96f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Everything is submitted before the single renderer.Render() call, with the backdrop first
    // among the sprites.
    for (auto& s : sheet.sprites) s->Render(renderer);
    for (auto& b : sheet.panels) b->Render(renderer);
    for (auto& t : sheet.texts) t->Render(renderer);
    for (auto& m : sheet.meshes) m->Render(renderer);
    renderer.Render();
    glFinish();

    std::vector<unsigned char> rows(size_t(width) * height * 4);
    // RGBA rows are multiples of 4 bytes, so GL's default pack alignment adds no padding and the
    // buffer fits exactly.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    rgba.resize(rows.size());
    // GL returns the bottom row first. For a height of 1024, output row 0 is copied from row 1023.
    for (int y = 0; y < height; ++y)
        std::copy(rows.begin() + size_t(height - 1 - y) * width * 4, rows.begin() + size_t(height - y) * width * 4,
                  rgba.begin() + size_t(y) * width * 4);
    // A screen shows no alpha; blending left partial values in the frame's.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // The renderer is emptied while the objects it was given still exist. Releasing them here, not
    // at scope end, puts their cleanup ahead of the final error test.
    renderer.Clear();
    sheet.sprites.clear();
    sheet.texts.clear();
    sheet.panels.clear();
    sheet.meshes.clear();
    // The device owns the buffers it made and frees them with itself.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace Content
