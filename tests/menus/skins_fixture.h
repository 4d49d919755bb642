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

// The menu camera where the backdrop leaves it for the menu: raised and
// looking down at the floor.
inline void SetMenuCamera() {
    Vector3 eye(0.0f, -800.0f, -gViewDepth);
    Nox::Transform look;
    look.LookAtRH(eye, eye + Vector3(0.0f, 800.0f, 2.0f * gViewDepth), Vector3(0.0f, -1.0f, 0.0f));
    g_menuCam.SetTransform(look.GetInverse());
}

// Touches as the host writes them into the device before the tree sees
// them: a new touch is saved up at its place, then goes down. Positions in
// world units at the view depth.
struct Finger {
    TouchDevice& touch;
    explicit Finger(TouchDevice& t) : touch(t) {}
    static int PixelX(float wx) { return int(wx + 384.0f); }
    static int PixelY(float wy) { return int(wy + 512.0f); }
    void Write(int slot, float wx, float wy, int state) {
        touch.current.pos[slot * 2] = PixelX(wx);
        touch.current.pos[slot * 2 + 1] = PixelY(wy);
        touch.current.state[slot] = uint8_t(state);
    }
    InputMessage Event(int type, float wx, float wy, int slot = 0) {
        if (type == INPUT_DOWN) {
            Write(slot, wx, wy, TouchDevice::STATE_UP);
            touch.SaveState();
            Write(slot, wx, wy, TouchDevice::STATE_DOWN);
        } else {
            touch.SaveState();
            Write(slot, wx, wy, type == INPUT_UP ? TouchDevice::STATE_UP : TouchDevice::STATE_DOWN);
        }
        InputMessage m = {type, slot, PixelX(wx), PixelY(wy)};
        return m;
    }
};

inline UserData FreshUser() {
    SaveState::GetInstance()->Reset();
    return SaveState::GetInstance()->GetUserData();
}

}  // namespace skins_test
