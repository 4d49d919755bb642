// Box9: the nine-slice panel of dialog and mission boxes: a 4 x 4 vertex grid
// whose corner cells keep their size while the middle cells stretch, drawn
// through a mesh node. The margin lets the panel reach beyond its size.
#pragma once

#include <cstdint>

#include "foundation/vector.h"
#include "graphics/animation_data.h"
#include "graphics/mesh.h"
#include "graphics/mesh_data.h"
#include "graphics/render_node.h"

class VertexBuffer;

class Box9 : public RenderNode {
public:
    Box9();
    ~Box9() override {}
    // The mesh node points at this panel's own mesh data: a copy would draw
    // the source's data and dangle once the source is gone.
    Box9(const Box9&) = delete;
    Box9& operator=(const Box9&) = delete;

    void Initialize(VertexBuffer* vb, const AnimationData& frame, float cornerWidth, float cornerHeight, float margin);
    void SetSize(const Vector2& size);
    void SetPos(const Vector3& p) { pos = p; }
    void SetOpacity(float o) { opacity = o; }
    void SetFlipX(bool on);
    void SetFlipY(bool on);

    const Vector3& GetPos() const { return pos; }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    float GetOpacity() const { return opacity; }
    const Nox::MeshData& GetPanelData() const { return panel; }
    const Nox::Mesh& GetMesh() const { return mesh; }

    void Render(Renderer& r) override;

private:
    void Columns(float out[4]) const;
    void Rows(float out[4]) const;
    void PlaceVertices();
    void SetFlip();

    VertexBuffer* vertexBuffer;
    Nox::MeshData panel;
    Nox::Mesh mesh;
    Vector3 pos;
    float width, height;
    float opacity;
    float cornerW, cornerH;
    float margin;
    uint8_t flipX, flipY;
};
