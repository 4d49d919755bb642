/*
 * Builds and draws a stretchable panel from 16 vertices in a 4 x 4 grid. Initialize creates the
 * grid and must run first; after that SetSize moves only positions and the flips change only
 * texture coordinates. Both edit the panel's data and hand it to the mesh again.
 */
#include "graphics/box9.h"

#include "graphics/graphics.h"
#include "graphics/model.h"

namespace {

// Each row lists the corners of one cell, going round it; vertex numbers are row * 4 + column.
const int kQuads[9][4] = {{0, 1, 5, 4},   {1, 2, 6, 5},    {2, 3, 7, 6},    {4, 5, 9, 8},    {5, 6, 10, 9},
                          {6, 7, 11, 10}, {8, 9, 13, 12},  {9, 10, 14, 13}, {10, 11, 15, 14}};

}  // namespace

Box9::Box9()
    : vertexBuffer(nullptr), pos(0, 0, 0), width(0), height(0), opacity(0), cornerW(0), cornerH(0), margin(0),
      flipX(0), flipY(0) {}

// With width 200, corner 32 and margin 8 the columns are -8, 24, 176 and 208: the end cells stay
// 32 wide and the middle takes the rest.
void Box9::Columns(float x[4]) const {
    x[0] = -margin;
    x[1] = cornerW - margin;
    x[2] = width + margin - cornerW;
    x[3] = width + margin;
}

void Box9::Rows(float y[4]) const {
    y[0] = -margin;
    y[1] = cornerH - margin;
    y[2] = height + margin - cornerH;
    y[3] = height + margin;
}

void Box9::Initialize(VertexBuffer* vb, const AnimationData& frame, float cw, float ch, float m) {
    vertexBuffer = vb;
    cornerW = cw;
    cornerH = ch;
    margin = m;
    width = float(frame.width);
    height = float(frame.height);
    // Flips and sizes set before Initialize are lost, since both are reset here.
    flipX = flipY = 0;

    float x[4], y[4];
    Columns(x);
    Rows(y);
    Nox::Model model;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            model.AddPos(Vector3(x[c], y[r], 0));
            model.PushVertex(Nox::ModelVertex(r * 4 + c, -1, -1, -1));
        }
    for (const int* q : kQuads) model.AddFace(q, 4);
    model.CalcFinalGeometry();
    panel = model.GetMeshData();

    mesh.SetVertexBuffer(vb);
    mesh.SetAnimation(frame);
    mesh.SetShader(SHADER_TEXTURE);
    mesh.SetMeshData(&panel);
    mesh.SetOpacity(1.0f);
    // Must follow SetAnimation, because the texture coordinates come from the mesh's animation.
    SetFlip();
    opacity = 1.0f;
}

void Box9::PlaceVertices() {
    float x[4], y[4];
    Columns(x);
    Rows(y);
    for (int i = 0; i < panel.vertices.count && i < 16; ++i) panel.vertices[i].pos = Vector3(x[i % 4], y[i / 4], 0);
    mesh.SetMeshData(&panel);
}

void Box9::SetSize(const Vector2& size) {
    width = size.x;
    height = size.y;
    PlaceVertices();
}

void Box9::SetFlipX(bool on) {
    flipX = on ? 1 : 0;
    SetFlip();
}

void Box9::SetFlipY(bool on) {
    flipY = on ? 1 : 0;
    SetFlip();
}

void Box9::SetFlip() {
    const AnimationData& a = mesh.GetAnimation();
    // Before Initialize there is no grid, so only the flag is stored.
    if (panel.vertices.count < 16) return;
    const float w = a.width > 0 ? float(a.width) : 1.0f;
    const float h = a.height > 0 ? float(a.height) : 1.0f;
    const float u[4] = {a.u, a.u + cornerW / w, a.u + a.du - cornerW / w, a.u + a.du};
    const float v[4] = {a.v, a.v + cornerH / h, a.v + a.dv - cornerH / h, a.v + a.dv};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Flipping mirrors which coordinate a vertex gets and leaves its position alone: with
            // flipX, column 0 takes u[3].
            int rr = flipY ? 3 - r : r;
            int cc = flipX ? 3 - c : c;
            panel.vertices[r * 4 + c].uv = Vector2(u[cc], v[rr]);
        }
    mesh.SetMeshData(&panel);
}

void Box9::Render(Renderer& r) {
    mesh.SetPos(pos);
    mesh.SetOpacity(opacity);
    mesh.Render(r);
}
