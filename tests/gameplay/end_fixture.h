// What the end-of-round screens need around them: the board geometry of a
// 768 x 1024 screen, a skin table with prize weights, a fresh save state in
// a folder of its own, the strings they look up, and a recording Java side
// for ads and analytics.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/rng.h"
#include "foundation/xml_parser.h"
#include "graphics/graphics.h"
#include "platform/host/log.h"
#include "platform/host/paths.h"
#include "shell/ads.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/save_state.h"
#include "shell/view_state.h"
#include "tests/support/java_recorder.h"
#include "tests/support/temp_dir.h"

namespace endtest {

// Skin 0 is the base brick; 1 and 2 are prizes (weights 3 and 1); 3 is the
// Arcade unlock brick; 4 is a plain locked skin.
const wchar_t kSkins[] =
    L"<S><Gifts><G index=\"0\" value=\"20\" minutes=\"10\"/><G index=\"1\" value=\"40\" minutes=\"60\"/></Gifts>"
    L"<Bricks>"
    L"<B name=\"Brick\" anim=\"skin_brick\" index=\"0\"/>"
    L"<B name=\"Candy\" anim=\"skin_candy\" index=\"1\" prizeCount=\"3\"/>"
    L"<B name=\"Piano\" anim=\"skin_piano\" index=\"2\" prizeCount=\"1\"/>"
    L"<B name=\"Ninja\" anim=\"skin_ninja\" index=\"3\"/>"
    L"<B name=\"Egg\" anim=\"skin_egg\" index=\"4\"/>"
    L"</Bricks></S>";

inline void QuietLog(const char*, const char*, void*) {}

// A fixed word stream, so every run draws the same.
inline uint32_t CountingWords() {
    static uint32_t n = 0;
    return n = n * 1664525u + 1013904223u;
}

class EndFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host::SetLogSink(QuietLog, nullptr);
        host::SetDataDir(dir.Path());
        SeedRandomGenerators(CountingWords);
        SetDisplaySize(768, 1024);
        g_viewT.SetIdentity();
        SetBoardGeometry(Vector3(-384.0f, -512.0f, 0.0f), Vector3(384.0f, 512.0f, 0.0f));
        GameData::GetInstance()->InitSettings(XMLParser(CString<wchar_t>(kSkins)), XMLParser());
        SaveState::GetInstance()->Reset();
        qelAds::ads.RemoveAll();
        qelAds::rewards.RemoveAll();
        GameStrings* s = GameStrings::GetInstance();
        const wchar_t* keys[][2] = {
            {L"PandaVictory", L"victory line"}, {L"Score", L"Score"}, {L"NewHighScore", L"New best"},
            {L"PrevBestScore", L"Best: #ScoreVar"}, {L"MinuteFormat", L"min"}, {L"HourFormat_p", L"hours"},
            {L"NotEnoughGold", L"Need #GoldRequired more"}, {L"ShareMsg_Score", L"my score"},
            {L"ShareMsg_Victory", L"I won"}, {L"Victory", L"Victory!"}, {L"VictoryMsg", L"All waves"},
            {L"Unlocked", L"Unlocked"}, {L"MorePrizesSoon", L"More soon"}, {L"PrizeGoldCost", L"#PrizeCost gold"}, {L"WinPrize", L"Win a prize"}, {L"ShareMsg_Prize", L"I won #PrizeName"},
        };
        for (auto& k : keys) s->Set(k[0], k[1]);
        for (int i = 0; i < 17; ++i) {
            wchar_t key[32], text[32];
            swprintf(key, 32, L"PandaHaiku%d", i);
            swprintf(text, 32, L"haiku %d", i);
            s->Set(key, text);
        }
        java.Respond("GetAdState", "(ILjava/lang/String;)I",
                     [this](const test::JavaCallRecord& c) { return host::JavaValue::Int(adStates[c.args[1]]); });
        java.Respond("GetRewardResult", "(Ljava/lang/String;)I",
                     [this](const test::JavaCallRecord& c) { return host::JavaValue::Int(earned[c.args[0]]); });
        java.Record("FetchAd", "(ILjava/lang/String;)V");
        java.Record("ShowAd", "(ILjava/lang/String;)V");
        java.Record("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
    }
    void TearDown() override {
        host::SetDataDir("");
        host::SetLogSink(nullptr, nullptr);
        qelAds::ads.RemoveAll();
        qelAds::rewards.RemoveAll();
        GameData::Destroy();
        SaveState::Destroy();
        GameStrings::Destroy();
    }

    SaveState* Save() { return SaveState::GetInstance(); }
    void SetGold(int gold) {
        UserData u = Save()->GetUserData();
        u.gold = gold;
        Save()->SetUserData(u);
    }
    int Gold() { return Save()->GetUserData().gold; }
    // Reads the save file back over the state: what a restart would see.
    void Reload() { LoadGameData(); }
    std::vector<std::string> EventNames() {
        std::vector<std::string> out;
        for (const auto& c : java.Calls("Analytics_LogEvent")) out.push_back(c.args[0]);
        return out;
    }
    std::string EventParams(const std::string& name) {
        for (const auto& c : java.Calls("Analytics_LogEvent"))
            if (c.args[0] == name) return c.args[1];
        return "";
    }

    test::TempDir dir;
    test::JavaRecorder java;
    std::map<std::string, int> adStates;
    std::map<std::string, int> earned;
    UIElement root;
};

}  // namespace endtest
