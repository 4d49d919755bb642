// Shared set-up of the round screens' tests: a 768 x 1024 board with the
// sheets, fonts and strings the screens look up registered as blank stand-ins.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "foundation/xml_parser.h"
#include "gameplay/brick.h"
#include "graphics/graphics.h"
#include "graphics/model.h"
#include "graphics/model_maker.h"
#include "graphics/resource.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "shell/game_globals.h"
#include "shell/input_message.h"
#include "shell/ui_element.h"
#include "shell/save_state.h"
#include "shell/view_state.h"

namespace test {

inline void AddSheet(const wchar_t* name, int w, int h) {
    if (Resources::GetInstance()->Get(name)) return;
    ResourceParams p;
    p.AddParam(L"name", name);
    p.AddParam(L"type", L"animation");
    AnimationResource* r = new AnimationResource(p, nullptr);
    r->anim.width = w;
    r->anim.height = h;
    r->anim.du = r->anim.dv = 1.0f;
    r->anim.frames = r->anim.framesX = r->anim.framesY = 1;
    Resources::GetInstance()->Add(r);
}

// The view of the game: 768 x 1024 pixels, world = pixel - (384, 512).
inline void SetUpBoard() {
    SetDisplaySize(768, 1024);
    g_viewT.SetIdentity();
    SetBoardGeometry(Vector3(-384.0f, -512.0f, 0.0f), Vector3(384.0f, 512.0f, 0.0f));
}

inline RoundData FreshRound() {
    RoundData r;
    ResetRecord(r);
    return r;
}

// As the root delivers a touch at a world point: to the input focus, or the root.
inline bool Send(UIElement& root, int type, float wx, float wy) {
    InputMessage m = {type, 0, int(wx + 384.0f), int(wy + 512.0f)};
    return root.GetInputElement()->ProcessMessageRecursive(m);
}
inline void Tap(UIElement& root, float wx, float wy) {
    Send(root, INPUT_DOWN, wx, wy);
    Send(root, INPUT_UP, wx, wy);
}

// The tap target: a flat rectangle of 2 halfW x 2 halfH at z 0, both faces.
inline void SetCollisionRect(float halfW, float halfH) {
    static Nox::Model model;
    model = Nox::Model();
    CString<wchar_t> pos;
    pos.Format(L"%g %g 0 %g %g 0 %g %g 0 %g %g 0", -halfW, -halfH, halfW, -halfH, halfW, halfH, -halfW, halfH);
    BuildInlineModel(pos.GetBuffer(), L"0 0 1 0 1 1 0 1", L"0 1 2 0 2 3 0 2 1 0 3 2", model);
    model.CalcMeshData();
    gCollisionMesh.SetMeshData(&model.GetMeshData());
}

// One of the shipped XML files of assets/xml (settings.xml, tuning.xml).
inline XMLParser ReadAssetXml(const char* file) {
    std::ifstream in(std::string(BRICKFALL_SOURCE_DIR "/assets/xml/") + file);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    return XMLParser(CString<wchar_t>(std::wstring(bytes.begin(), bytes.end()).c_str()));
}

inline void SetMode(int mode) {
    UserData u = SaveState::GetInstance()->GetUserData();
    u.gameMode = mode;
    SaveState::GetInstance()->SetUserData(u);
}

}  // namespace test
