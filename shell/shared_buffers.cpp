/*
 * Keeps the six shared vertex buffer pointers and takes them through creation, reset and deletion
 * by way of the graphics device. A null pointer means not created, and each step tests for it, so
 * a reset before creation does nothing.
 */
#include "shell/shared_buffers.h"

#include "graphics/graphics.h"
#include "graphics/vertex_buffer.h"
#include "graphics/vertex_traits.h"

namespace VB {

VertexBuffer* pUIVB = nullptr;
VertexBuffer* pMenuVB = nullptr;
VertexBuffer* pGameVB = nullptr;
VertexBuffer* pGridVB = nullptr;
VertexBuffer* pClawVB = nullptr;
VertexBuffer* pMeshVB = nullptr;

namespace {

void Make(VertexBuffer*& buffer, int vertices, bool mesh) {
    Graphics* g = Graphics::Ref();
    // Without a device the pointer stays null, so a later call can still create the buffer.
    if (buffer || !g) return;
    VertexTraits traits;
    if (mesh)
        MeshVertexTraits::GetTraits(traits);
    else
        SpriteVertexTraits::GetTraits(traits);
    buffer = g->CreateVertexBuffer(vertices, traits, BU_STREAM, BP_DEFAULT);
}

void Reset(VertexBuffer* buffer) {
    if (buffer) buffer->Reset();
}

}  // namespace

void CreateSharedBuffers() {
    Make(pUIVB, 4096, false);
    Make(pMenuVB, 8192, false);
    Make(pGameVB, 8192, false);
    Make(pGridVB, 8192, false);
    Make(pClawVB, 12288, false);
    Make(pMeshVB, 12288, true);
}

void ResetSharedBuffers(bool keepStaticMesh) {
    Reset(pUIVB);
    Reset(pMenuVB);
    Reset(pGameVB);
    Reset(pGridVB);
    Reset(pClawVB);
    if (pMeshVB && !(keepStaticMesh && pMeshVB->GetUsage() == BU_STATIC)) pMeshVB->Reset();
}

void DeleteSharedBuffers() {
    // Holds the addresses of the globals so that the loop can null them; Make would skip a pointer
    // left set.
    VertexBuffer** all[6] = {&pUIVB, &pMenuVB, &pGameVB, &pGridVB, &pClawVB, &pMeshVB};
    Graphics* g = Graphics::Ref();
    for (VertexBuffer** b : all) {
        if (*b && g) g->DeleteVertexBuffer(*b);
        *b = nullptr;
    }
}

}  // namespace VB
