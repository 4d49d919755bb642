// Shared pieces of the skin screens' tests: a skin table built from anim
// keys, fresh player records and the touch device the elements poll.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/cstring.h"
#include "foundation/xml_parser.h"
#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/input_device.h"
#include "shell/save_state.h"
#include "shell/view_state.h"

namespace skins_test {

// One brick per key ("skin_brick" for an empty key), in table order.
inline void LoadSkins(const std::vector<std::wstring>& keys, const std::wstring& missions = L"") {
    std::wstring xml = L"<Settings><Missions>" + missions + L"</Missions><Bricks>";
    for (size_t i = 0; i < keys.size(); ++i) {
        std::wstring key = keys[i].empty() ? L"skin_brick" : keys[i];
        xml += L"<Brick name=\"S" + std::to_wstring(i) + L"\" model=\"m\" anim=\"" + key + L"\" index=\"" +
               std::to_wstring(i) + L"\"" + (i == 0 ? L" id=\"base\"" : L"") + L"/>";
    }
    xml += L"</Bricks></Settings>";
    GameData::GetInstance()->InitSettings(XMLParser(CString<wchar_t>(xml.c_str())),
                                          XMLParser(CString<wchar_t>(L"<Tuning/>")));
}

// n plain bricks with the given keys at their places.
inline std::vector<std::wstring> Table(int n, std::initializer_list<std::pair<int, const wchar_t*> > special) {
    std::vector<std::wstring> keys(static_cast<size_t>(n));
    for (const auto& s : special) keys[size_t(s.first)] = s.second;
    return keys;
}

// The cameras and the screen as the director sets them up.
inline void SetUpView() {
    SetDisplaySize(768, 1024);
    gViewDepth = 1000.0f;
    g_cam.Initialize(768.0f, 1024.0f, 1.0f, gViewDepth);
    g_cam.SetPos(Vector3(0.0f, 0.0f, -gViewDepth));
    g_menuCam.Initialize(768.0f, 1024.0f, 1.0f, gViewDepth);
    g_menuCam.SetPos(Vector3(0.0f, 0.0f, -gViewDepth));
    g_viewT = g_cam.GetTransform().GetInverse();
    Vector3 lo, hi;
    GetScreenBounds(lo, hi);
    SetBoardGeometry(lo, hi);
}

inline UserData FreshUser() {
    SaveState::GetInstance()->Reset();
    return SaveState::GetInstance()->GetUserData();
}

}  // namespace skins_test
