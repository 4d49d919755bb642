// A small world for the destruction effects: the models they look up (tiny
// inline meshes), a brick picture on a 1024 x 1024 texture whose brick is
// 512 pixels wide, a CPU-only mesh buffer, fixed random draws and full
// detail. Everything it registers goes again at the end of each test, and so
// do the smash's mesh caches that point into it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects/brick_smash.h"
#include "effects/force_field.h"
#include "foundation/rng.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "graphics/resources.h"
#include "shell/shared_buffers.h"
#include "tests/effects/cpu_vertex_buffer.h"
#include "tests/graphics/fake_texture.h"

class SmashWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Reseed();
        SetEffectComplexity(1.0f);
        for (int i = 0; i < 3; ++i) gForceField[i].power = 0.0f;
        savedMeshVB = VB::pMeshVB;
        VB::pMeshVB = &meshBuffer;
        const char* names[] = {"bit0",   "bit1",   "bit2",    "paper0",  "paper1",  "paper2",
                               "sliver0", "sliver1", "sliver2", "crack_1", "crack_2", "crack_3",
                               "scrap0",  "scrap1",  "scrap2",  "scrap3",  "peanut0"};
        for (const char* n : names) AddModel(n);
        brick.texture = &texture;
        brick.u = brick.v = 0.0f;
        brick.du = brick.dv = 0.5f;
        brick.width = brick.height = 512;
        brick.frames = brick.framesX = brick.framesY = 1;
    }

    void TearDown() override {
        BrickSmash::ClearMeshCaches();
        for (ModelResource* m : models) Resources::GetInstance()->RemoveAndDelete(m);
        models.clear();
        VB::pMeshVB = savedMeshVB;
        SetEffectComplexity(1.0f);
    }

    // A flat quad of 40 x 30 units centred on the origin, in a grid of 2 x 2
    // cells so that curling has vertices to move.
    ModelResource* AddModel(const char* name) {
        ResourceParams p;
        CString<wchar_t> wide;
        for (const char* c = name; *c; ++c) wide += wchar_t(*c);
        p.AddParam(CString<wchar_t>(L"name"), wide);
        p.AddParam(CString<wchar_t>(L"type"), CString<wchar_t>(L"model"));
        ModelResource* m = new ModelResource(p);
        BuildInlineModel(L"-20 -15 0  0 -15 0  20 -15 0  -20 0 0  0 0 0  20 0 0  -20 15 0  0 15 0  20 15 0",
                         L"0 0  0.5 0  1 0  0 0.5  0.5 0.5  1 0.5  0 1  0.5 1  1 1",
                         L"0 1 4  0 4 3  1 2 5  1 5 4  3 4 7  3 7 6  4 5 8  4 8 7", m->model);
        if (!Resources::GetInstance()->Add(m)) {
            delete m;
            return nullptr;
        }
        models.push_back(m);
        return m;
    }

    // The same random draws again from here.
    static void Reseed() {
        static uint32_t counter;
        counter = 12345;
        SeedRandomGenerators([]() { return counter = counter * 747796405u + 2891336453u; });
    }

    static void Run(Effect& e, float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) e.Simulate(kStep);
    }

    static constexpr float kStep = 0.0125f;

    FakeTexture texture{1024, 1024};
    AnimationData brick;
    CpuVertexBuffer buffer{8192};
    CpuVertexBuffer meshBuffer{8192, 36};
    VertexBuffer* savedMeshVB = nullptr;
    std::vector<ModelResource*> models;
};
