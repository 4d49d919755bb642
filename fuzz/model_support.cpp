/*
 * Builds a model from fuzz bytes through the model maker, then checks it and puts it to use.
 * ReadModel makes the resource and frees it after the checks; CheckAndUseModel reports a bad index
 * before bounds, drawing or picking can follow it into the vertices. The resource lives for one
 * call, while the vertex buffer and renderer outlast it.
 */
#include "fuzz/model_support.h"

#include "fuzz/support.h"
#include "graphics/camera.h"
#include "graphics/graphics.h"
#include "graphics/mesh.h"
#include "graphics/model_maker.h"
#include "graphics/renderer.h"
#include "tests/effects/cpu_vertex_buffer.h"

namespace fuzz {

void CheckAndUseModel(Nox::Model& model) {
    Nox::MeshData& data = model.GetMeshData();
    const int vertices = data.GetVertexCount();
    if (data.GetIndexCount() % 3 != 0) fuzz::Fail("mesh indices are not whole triangles");
    for (int i = 0; i < data.GetIndexCount(); ++i)
        if (data.GetIndices()[i] < 0 || data.GetIndices()[i] >= vertices) fuzz::Fail("a mesh index lies outside its vertices");
    data.CalcBounds();

    static CpuVertexBuffer buffer(1 << 16, 36);
    static Renderer renderer(1 << 16);
    // Both objects are static and carry over from the previous input, so they are emptied before
    // each draw.
    buffer.Reset();
    renderer.Clear();
    Nox::Mesh mesh;
    mesh.SetVertexBuffer(&buffer);
    mesh.SetMeshData(&data);
    mesh.SetShader(SHADER_TEXTURE);
    mesh.Render(renderer);
    RayIntersect(Vector3(0, 0, -10), Vector3(0, 0, 1), data, Nox::Transform());

    // Final geometry is worked out on a copy, which puts the copy constructor to use as well.
    Nox::Model copy(model);
    copy.CalcFinalGeometry();
}

void ReadModel(const char* extension, const uint8_t* data, size_t size) {
    ResourceParams params;
    CString<wchar_t> path(L"models/fuzz.");
    for (const char* c = extension; *c; ++c) path += wchar_t(*c);
    params.AddParam(L"name", L"fuzz");
    params.AddParam(L"type", L"model");
    params.AddParam(L"path", path);
    InputStream in(data, size, "fuzz");
    ModelMaker maker;
    ModelResource* r = static_cast<ModelResource*>(maker.Create(params, &in.Get()));
    if (!r) fuzz::Fail("the model maker made no resource");
    CheckAndUseModel(r->model);
    delete r;
}

}  // namespace fuzz
