// What the menu screens need around them in a test: CPU-only shared vertex
// buffers, a 768 x 1024 screen, a writable folder, the sound engine on its
// null output with its call records, and the Java side recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/rng.h"
#include "platform/host/paths.h"
#include "platform/sound/sound_engine.h"
#include "shell/game_globals.h"
#include "shell/save_state.h"
#include "shell/shared_buffers.h"
#include "shell/sound.h"
#include "shell/view_state.h"
#include "tests/effects/cpu_vertex_buffer.h"
#include "tests/support/java_recorder.h"
#include "tests/support/temp_dir.h"

namespace test {

// SetUp and TearDown change process-wide state, so a derived fixture that overrides SetUp calls
// this one first, as the rate popup test does.
class MenuFixture : public ::testing::Test {
protected:
    TempDir dir;
    JavaRecorder java;
    // These buffers die with the fixture while the VB pointers are global, so TearDown has to put
    // the saved pointers back.
    CpuVertexBuffer ui{4096}, menu{8192}, game{8192}, grid{8192}, claw{12288}, mesh{12288, 36};
    VertexBuffer* saved[6] = {};

    void SetUp() override {
        // The signature has two string arguments, which arrive as args[0] (the event name) and
        // args[1] (its parameters); Param and Events rely on that.
        java.Record("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
        host::SetDataDir(dir.Path());
        // The order matters: entry i here, in mine, in saved and in TearDown's list must mean the
        // same buffer, or a pointer is restored into the wrong slot.
        VertexBuffer** slots[6] = {&VB::pUIVB, &VB::pMenuVB, &VB::pGameVB, &VB::pGridVB, &VB::pClawVB, &VB::pMeshVB};
        CpuVertexBuffer* mine[6] = {&ui, &menu, &game, &grid, &claw, &mesh};
        for (int i = 0; i < 6; ++i) {
            saved[i] = *slots[i];
            *slots[i] = mine[i];
        }
        // The board is centred on the origin, so x runs from -384 to 384 and y from -512 to 512,
        // which gives 768 x 1024.
        SetBoardGeometry(Vector3(-384.0f, -512.0f, 0.0f), Vector3(384.0f, 512.0f, 0.0f));
        g_cam.SetPos(Vector3(0.0f, 0.0f, -gViewDepth));
        g_menuCam.SetPos(Vector3(0.0f, 0.0f, -gViewDepth));
        SeedRandomGenerators(NextWord);
        NoxSound::SetDefaultOutput(NoxSound::OUTPUT_NULL);
        Sound::InitializeSystem("sound/", nullptr, nullptr, 0);
        // Clearing after the sound system has started keeps start-up calls out of what Posted
        // returns.
        NoxSound::ClearCallRecords();
        SaveState::GetInstance()->Reset();
    }
    void TearDown() override {
        Sound::FinalizeSystem();
        VertexBuffer** slots[6] = {&VB::pUIVB, &VB::pMenuVB, &VB::pGameVB, &VB::pGridVB, &VB::pClawVB, &VB::pMeshVB};
        for (int i = 0; i < 6; ++i) *slots[i] = saved[i];
        host::SetDataDir("");
    }
    // The state is static, so the sequence goes on from one test to the next in the same process
    // instead of starting over. Unsigned arithmetic wraps at 32 bits by definition; the first word
    // is 1664525 + 1013904223 = 1015568748.
    static uint32_t NextWord() {
        static uint32_t word = 1;
        return word = word * 1664525u + 1013904223u;
    }
    // Sound events posted since the last clear, in order.
    static std::vector<uint32_t> Posted() {
        const NoxSound::CallRecord* r;
        uint32_t n = NoxSound::GetCallRecords(&r);
        std::vector<uint32_t> ids;
        for (uint32_t i = 0; i < n; ++i)
            if (r[i].kind == NoxSound::CALL_POST) ids.push_back(r[i].id);
        return ids;
    }
    // A parameter of the first event of that name, empty when none.
    std::string Param(const char* event, const char* param) {
        for (const JavaCallRecord& c : java.Calls("Analytics_LogEvent")) {
            if (c.args[0] != event) continue;
            std::string key = std::string(param) + "\t";
            size_t at = c.args[1].find(key);
            // The search ends at the first event of that name, even if a later one has the
            // parameter.
            if (at == std::string::npos) return "";
            size_t from = at + key.size();
            // Keys and values alternate, split by tabs. For "score" in "mode\t2\tscore\t50" the
            // key is found at 7 and the value starts at 13. No tab follows it, so the length is
            // huge and substr cuts it at the end of the string, giving "50".
            return c.args[1].substr(from, c.args[1].find('\t', from) - from);
        }
        return "";
    }
    // Repeated events stay in the list, so a test can check how often one was logged.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const JavaCallRecord& c : java.Calls("Analytics_LogEvent")) names.push_back(c.args[0]);
        return names;
    }
};

}  // namespace test
