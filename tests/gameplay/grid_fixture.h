// A board in a 768 x 1024 screen with a small tuning of its own, a fresh
// save state, a collision mesh a little smaller than a brick (as the brick
// model is), and a recording Java side for analytics.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/rng.h"
#include "foundation/xml_parser.h"
#include "gameplay/grid.h"
#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "graphics/mesh_data.h"
#include "platform/host/log.h"
#include "platform/host/paths.h"
#include "shell/game_clock.h"
#include "shell/game_data.h"
#include "shell/game_globals.h"
#include "shell/game_strings.h"
#include "shell/save_state.h"
#include "shell/view_state.h"
#include "tests/support/java_recorder.h"
#include "tests/support/temp_dir.h"

namespace gridtest {

const float kStep = 0.0125f;
// Half the collision quad's width and height, in brick widths and heights.
const float kMeshHalf = 0.4f;

// Every wave is one line: two bricks in the outer columns, or whatever the
// named pattern holds.
inline std::wstring Tuning(const wchar_t* arcadePattern = L"two") {
    std::wstring t = L"<Tuning><Arcade startSpeed='1'>";
    for (int level = 1; level <= 10; ++level)
        t += L"<Wave level='" + std::to_wstring(level) + L"'><Pattern name='" + arcadePattern + L"'/></Wave>";
    t += L"</Arcade><Timed time='10'><Wave><Pattern name='two'/></Wave></Timed>"
         L"<Endless maxSpeedBoost='2' maxSpeedCount='100' startSpeed='1'><Wave><Pattern name='four'/></Wave></Endless>"
         L"<Patterns><two><V>b . . b</V></two><four><V>b b b b</V></four><bomb><V>e b . .</V></bomb>"
         L"<heart><V>b . . .</V></heart><bombfirst><V>. . b e</V></bombfirst><three><V>b . . b  . . b .  . b . .</V></three></Patterns></Tuning>";
    return t;
}

inline void QuietLog(const char*, const char*, void*) {}

// Over any test base, so drawing tests can stand on the GL fixture.
template <class Base>
class GridFixtureT : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        host::SetLogSink(QuietLog, nullptr);
        host::SetDataDir(dir.Path());
        SetDisplaySize(768, 1024);
        g_viewT.SetIdentity();
        SetBoardGeometry(Vector3(-384.0f, -512.0f, 0.0f), Vector3(384.0f, 512.0f, 0.0f));
        SaveState::GetInstance()->Reset();
        g_rngWave.SetKey(99u);
        g_rng.SetKey(5u);
        java.Record("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
        BuildCollisionMesh();
        PauseGame(false);
    }
    void TearDown() override {
        DestroyGrid();
        gCollisionMesh.SetMeshData(nullptr);
        host::SetDataDir("");
        host::SetLogSink(nullptr, nullptr);
        GameData::Destroy();
        SaveState::Destroy();
        GameStrings::Destroy();
        PauseGame(false);
        Base::TearDown();
    }

    // A quad of 0.8 x 0.8 of the brick (the taps' enlarged target reaches
    // beyond it), as a fan round a point off its centre, so that no edge
    // between two triangles runs through the centre, where the bots tap;
    // both windings, so the view ray finds a front face.
    void BuildCollisionMesh() {
        const float w = kMeshHalf * gBrickW, h = kMeshHalf * gBrickH;
        Vector3 corners[5] = {Vector3(0.2f * w, 0.3f * h, 0), Vector3(-w, -h, 0), Vector3(w, -h, 0), Vector3(w, h, 0),
                              Vector3(-w, h, 0)};
        quad.vertices.RemoveAll();
        quad.indices.RemoveAll();
        for (int i = 0; i < 5; ++i) {
            Nox::MeshVertex v;
            v.pos = corners[i];
            v.normal = Vector3(0, 0, -1);
            v.uv = Vector2(0, 0);
            v.color = 0xFFFFFFFFu;
            quad.vertices.Push(v);
        }
        for (int k = 0; k < 4; ++k) {
            const int a = 1 + k, b = 1 + (k + 1) % 4;
            const int tris[6] = {0, a, b, 0, b, a};
            for (int i : tris) quad.indices.Push(i);
        }
        quad.boundsMin = corners[1];
        quad.boundsMax = corners[3];
        gCollisionMesh.SetMeshData(&quad);
    }

    void Open(GameMode mode, const std::wstring& tuning = Tuning()) {
        GameData::GetInstance()->InitSettings(XMLParser(CString<wchar_t>(L"<Settings/>")),
                                              XMLParser(CString<wchar_t>(tuning.c_str())));
        UserData user = Save()->GetUserData();
        user.gameMode = mode;
        Save()->SetUserData(user);
        RoundData round = RoundData();
        round.multiplier = 1;
        Save()->SetRoundData(round);
        grid.Open(&root);
    }
    // Fixed steps through the element tree, so the bonus stage and the
    // continue offer run as children of the board.
    void Step(float seconds) {
        int n = int(seconds / kStep + 0.5f);
        for (int i = 0; i < n; ++i) {
            root.SimulateAll(kStep);
            root.FrameAll();
        }
    }
    // Steps until the condition holds, at most the given time; false on timeout.
    template <typename F>
    bool StepUntil(F done, float most) {
        for (float t = 0.0f; t < most; t += kStep) {
            if (done()) return true;
            root.SimulateAll(kStep);
            root.FrameAll();
        }
        return done();
    }
    // Steps past the wave banner so taps count.
    void WaitForPlay() {
        ASSERT_TRUE(StepUntil([this] { return !grid.waveMsg.active && grid.freezeTime <= 0.0f; }, 5.0f));
    }
    int LiveBricks(BrickType type) {
        int n = 0;
        for (int i = 0; i < grid.bricks.Count(); ++i)
            if (grid.bricks[i].IsLive() && grid.bricks[i].type == type) ++n;
        return n;
    }
    Brick* FirstLive(BrickType type) {
        for (int i = 0; i < grid.bricks.Count(); ++i)
            if (grid.bricks[i].IsLive() && grid.bricks[i].type == type) return &grid.bricks[i];
        return nullptr;
    }
    // Holds every live brick on screen at y, so taps can find them.
    void HoldBricksAt(float y) {
        for (int i = 0; i < grid.bricks.Count(); ++i) {
            Brick& b = grid.bricks[i];
            if (!b.IsLive()) continue;
            b.pos.y = y;
            b.offset = Vector3(0, 0, 0);
            b.vel = Vector3(0, 0, 0);
            b.speed = b.fastSpeed = 0.0f;
            b.Simulate(0.0f);
        }
    }
    int TapBrick(Brick* b) {
        if (!b) return -1;
        return grid.Tap(b->GetDrawPos(), 0.5f, true);
    }
    int TapNothing() { return grid.Tap(Vector3(0.0f, 300.0f, 0.0f), 0.5f, true); }

    // The board's drawables hold ranges of the shared buffers: it goes
    // before the buffers do.
    void DestroyGrid() {
        if (!board) return;
        board->Close();
        delete board;
        board = nullptr;
    }

    SaveState* Save() { return SaveState::GetInstance(); }
    RoundData Round() { return Save()->GetRoundData(); }
    std::vector<std::string> Events(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& c : java.Calls("Analytics_LogEvent"))
            if (c.args[0] == name) out.push_back(c.args[1]);
        return out;
    }

    test::TempDir dir;
    test::JavaRecorder java;
    Nox::MeshData quad;
    UIElement root;
    Grid* board = new Grid;
    Grid& grid = *board;
};

typedef GridFixtureT<::testing::Test> GridFixture;

}  // namespace gridtest
