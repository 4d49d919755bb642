// A small fixture for the board's effects: stand-in sheets of known sizes in
// the resource registry, the sound wrapper on the null output so posted
// events can be read back, and a stepping helper at the game's fixed step.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/rng.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "platform/sound/sound_engine.h"
#include "shell/sound.h"

namespace boardfx {

const float kStep = 0.0125f;

// Registers a sheet of the given frame size and grid unless one exists.
inline void AddSheet(const wchar_t* name, int w, int h, int framesX = 1, int framesY = 1) {
    if (Resources::GetInstance()->Get(name)) return;
    ResourceParams p;
    p.AddParam(L"name", name);
    p.AddParam(L"type", L"animation");
    AnimationResource* r = new AnimationResource(p, nullptr);
    r->anim.width = w;
    r->anim.height = h;
    r->anim.du = 1.0f / float(framesX);
    r->anim.dv = 1.0f / float(framesY);
    r->anim.framesX = framesX;
    r->anim.framesY = framesY;
    r->anim.frames = framesX * framesY;
    Resources::GetInstance()->Add(r);
}

// A fixed stream of seed words, so every run draws the same numbers.
inline uint32_t SeedWord() {
    static uint32_t x = 0x12345678u;
    x = x * 1664525u + 1013904223u;
    return x;
}

class BoardFxTest : public ::testing::Test {
protected:
    void SetUp() override {
        SeedRandomGenerators(SeedWord);
        NoxSound::SetDefaultOutput(NoxSound::OUTPUT_NULL);
        ASSERT_TRUE(Sound::InitializeSystem("sound/", nullptr, nullptr, 0));
        NoxSound::ClearCallRecords();
        Sound::g_eventQueue.RemoveAll();
    }
    void TearDown() override {
        Sound::FinalizeSystem();
        Resources::GetInstance()->Purge();
    }

    // Event ids posted to the engine since the last Clear, in order.
    static std::vector<uint32_t> Posted() {
        const NoxSound::CallRecord* r;
        uint32_t n = NoxSound::GetCallRecords(&r);
        std::vector<uint32_t> ids;
        for (uint32_t i = 0; i < n; i++)
            if (r[i].kind == NoxSound::CALL_POST) ids.push_back(r[i].id);
        return ids;
    }
    // Parameter values set, as (parameter, value, object) records.
    static std::vector<NoxSound::CallRecord> Parameters() {
        const NoxSound::CallRecord* r;
        uint32_t n = NoxSound::GetCallRecords(&r);
        std::vector<NoxSound::CallRecord> out;
        for (uint32_t i = 0; i < n; i++)
            if (r[i].kind == NoxSound::CALL_PARAMETER) out.push_back(r[i]);
        return out;
    }
    static void ClearSounds() { NoxSound::ClearCallRecords(); }

    // Steps the effect until `done` holds or maxSeconds pass; the time taken.
    template <typename E, typename Done>
    static float StepUntil(E& e, Done done, float maxSeconds = 10.0f) {
        float t = 0;
        while (!done() && t < maxSeconds) {
            e.Simulate(kStep);
            t += kStep;
        }
        return t;
    }
};

}  // namespace boardfx
