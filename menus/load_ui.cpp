/*
 * Drives the loading screen from the first drawn background to the opening of the menu backdrop.
 * Initialize builds the script, Render marks the background as drawn, and Simulate then loads,
 * runs the set-up one step later, waits for the eased progress and fades out. The instance's state
 * and the static extraStage advance together: the backdrop opens only when the load is finished
 * and the stage has reached 3.
 */
#include "menus/load_ui.h"

#include "foundation/text_encoding.h"
#include "foundation/xml_parser.h"
#include "graphics/animation_data.h"
#include "graphics/resource_loader.h"
#include "graphics/resource_lookup.h"
#include "graphics/resources.h"
#include "graphics/texture_atlas.h"
#include "menus/menu_background.h"
#include "shell/content_check.h"
#include "shell/game_globals.h"
#include "shell/shared_buffers.h"
#include "shell/sound.h"

namespace {

const uint32_t kSoundIntro = 0x28DA8896u;

const char* const kFontPacks[] = {"xml_fontpack1", "xml_fontpack2"};
const char* const kSpritePacks[] = {"xml_uipack", "xml_gamepack", "xml_logopack", "xml_characterpack",
                                    "xml_brickpack"};
const wchar_t* const kGroups[] = {L"Resources/UI", L"Resources/Menu", L"Resources/Game", L"Resources/Models"};

// A missing or unreadable atlas adds nothing: false.
bool ParsePack(const char* name, bool fonts, ResourceScript& script) {
    CString<wchar_t> text;
    GetTextResource(name, text);
    if (text.length == 0) return false;
    XMLParser atlas(text);
    if (!atlas.GetRootNode()) return false;
    if (fonts) ParseTexturePackerFonts(atlas, 1.0f, script);
    else ParseTexturePackerResources(atlas, 1.0f, script);
    return true;
}

void NoteMissing(CString<char>& list, const char* name) {
    if (!list.IsEmpty()) list += ", ";
    list += "\"";
    list += name;
    list += "\"";
}

}  // namespace

// Shared by all instances and not reset here, so a later LoadUI skips both the pack parsing and
// the set-up.
int LoadUI::extraStage = 0;

LoadUI::LoadUI()
    : vertexBuffer(nullptr),
      state(LOAD_DONE),
      clock(0.0f),
      target(1.0f),
      shown(1.0f),
      fade(1.0f),
      drawBackground(false) {}

// With none of the atlases and groups there is nothing to load, and the
// screen would wait for ever: that is a content fault, named.
void LoadUI::ExtendScript() {
    CString<char> missing;
    for (const char* pack : kFontPacks)
        if (!ParsePack(pack, true, script)) NoteMissing(missing, pack);
    for (const char* pack : kSpritePacks)
        if (!ParsePack(pack, false, script)) NoteMissing(missing, pack);
    XMLParser* xml = GetResourceXML();
    for (const wchar_t* group : kGroups) {
        // A null document or one without a root counts as a missing group, so its name still
        // reaches the fault text.
        const XMLNode* node = xml && xml->GetRootNode() ? xml->FindNode(group) : nullptr;
        if (node) {
            script.AddNode(node);
        } else {
            CString<char> name;
            ConvertWtoA(CString<wchar_t>(group), name);
            NoteMissing(missing, name.c_str());
        }
    }
    // A pack that is missing or damaged has been named already.
    if (script.GetResourceCount() > 0 || HasContentFault()) return;
    CString<char> text;
    text.Format("the pack holds nothing for the loading screen to load after the start-up list (missing: %s)",
                missing.c_str());
    ReportContentFault(text.c_str());
}

void LoadUI::Initialize(const ResourceScript& s) {
    vertexBuffer = VB::pUIVB;
    AnimationData sheet;
    GetAnimResource("bg_loading", sheet);
    background.SetVertexBuffer(vertexBuffer);
    background.SetAnimation(sheet);
    background.SetShader(1);
    background.SetOrigin(Vector2(0.5f, 0.5f));
    background.SetPos(Vector3(0.0f, 0.0f, 0.0f));
    drawBackground = false;
    script = s;
    if (extraStage == 0) {
        extraStage = 1;
        drawBackground = true;
        ExtendScript();
    }
    // With an empty script the screen starts as done with all progress values at 1, so Simulate
    // never enters the load or the fade.
    bool empty = script.GetResourceCount() == 0;
    target = shown = fade = empty ? 1.0f : 0.0f;
    state = empty ? LOAD_DONE : LOAD_START;
    clock = 0.0f;
}

void LoadUI::Open(UIElement* parent) {
    if (parent) parent->AddChild(this, UI_DEFAULT);
}

void LoadUI::Simulate(float dt) {
    clock += dt;
    // Easing towards 1.1 instead of 1 lets the value reach 1 in finite time, and the clamp stops
    // it there. With target 1 it climbs from 0 to 0.95 in about 0.66 s.
    shown += (1.1f * target - shown) * 3.0f * dt;
    if (shown > 1.0f) shown = 1.0f;

    // Placed ahead of the load branch: the load sets stage 2 further down, so the set-up waits for
    // the next Simulate call.
    if (extraStage == 2) {
        extraStage = 3;
        RunSetupStage();
    }
    if (state == LOAD_PENDING) {
        LoadResources(script);
        // Reporting 100 while still pending is what moves the state to LOAD_LOADED and the stage
        // from 1 to 2.
        SetLoadProgress(100, "");
        script.Clear();
    }
    if (state == LOAD_LOADED && extraStage == 3) {
        if (shown < kOpenAt) return;
        state = LOAD_FADING;
        // A negative start gives the hold: the clock needs 1.5 s to reach zero, then fade = 2 *
        // clock takes another 0.5 s, about 2 s in all.
        clock = -kHoldTime;
        shown = 1.0f;
        Sound::PostEvent(kSoundIntro);
        if (UI::pMenuBG) {
            // The backdrop joins the same parent before the fade begins, so it is already in the
            // tree while this background turns transparent.
            UI::pMenuBG->Open(GetParent());
            UI::pMenuBG->StartIntro();
        }
    }
    if (state == LOAD_FADING && clock > 0.0f) {
        fade = 2.0f * clock;
        if (fade < 1.0f) return;
        fade = 1.0f;
        state = LOAD_DONE;
        clock = 0.0f;
        RemoveChildren();
        if (GetParent()) GetParent()->RemoveChild(this);
        // The background is shown once per run: give its texture back.
        Resources* registry = Resources::GetInstance();
        registry->RemoveAndDelete(registry->Get("bg_loading"));
        // The sprite drops its copy of the sheet too, so it doesn't go on referring to the deleted
        // resource's texture.
        background.SetAnimation(AnimationData());
        background.SetShader(0);
    }
}

void LoadUI::Render(Renderer& r) {
    if (drawBackground) {
        background.SetOpacity(1.0f - fade);
        background.Render(r);
    }
    // The synchronous load blocks drawing, so it is released only after one Render call; without
    // that the screen could stay blank during the load.
    if (state == LOAD_START) state = LOAD_PENDING;
}

void LoadUI::SetLoadProgress(int percent, const char*) {
    float t = static_cast<float>(percent) / 100.0f;
    target = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    // Progress of 100 in another state changes only the target, so repeated reports can't restart
    // the set-up.
    if (percent == 100 && state == LOAD_PENDING) {
        state = LOAD_LOADED;
        if (extraStage == 1) extraStage = 2;
    }
}
