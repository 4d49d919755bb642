// The six vertex buffers every drawable maps its vertices in. The root
// element creates them; they are reset after every frame and on resume, so
// every drawable writes its vertices again in the next frame.
#pragma once

class VertexBuffer;

namespace VB {
extern VertexBuffer* pUIVB;
extern VertexBuffer* pMenuVB;
extern VertexBuffer* pGameVB;
extern VertexBuffer* pGridVB;
extern VertexBuffer* pClawVB;
extern VertexBuffer* pMeshVB;

// Creates the six through the graphics device (stream buffers) in the
// order above; buffers already made are kept.
void CreateSharedBuffers();
// Every buffer that exists gets a new generation with no ranges; with
// keepStaticMesh a mesh buffer created static keeps its ranges.
void ResetSharedBuffers(bool keepStaticMesh = false);
// Hands the six back to the graphics device and clears the pointers.
void DeleteSharedBuffers();
}  // namespace VB
