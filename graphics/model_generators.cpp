// Models built from numbers: the cube and the cylinder.
#include <cmath>

#include "graphics/model.h"

namespace Nox {

namespace {

// CalcFinalGeometry has to come first, because CalculateFaceNormals reads the final positions it
// fills in.
void Finish(Model& model) {
    model.CalcFinalGeometry();
    model.CalculateFaceNormals();
    model.CalcMeshData();
}

}  // namespace

void CreateCube(float size, Model& model) {
    model.Clear();
    for (int i = 0; i < 8; ++i) {
        // k walks round a square of four corners and i / 4 picks the square's z, so corner 6 (k =
        // 2) sits at plus half of size on all three axes.
        int k = i % 4;
        model.AddPos(Vector3((float(((k + 1) % 4) / 2) - 0.5f) * size, (float(k / 2) - 0.5f) * size,
                             (float(i / 4) - 0.5f) * size));
    }
    // Each quad is clockwise seen from outside (y down), so its first three
    // corners give the outward normal.
    static const int kQuads[6][4] = {{0, 1, 2, 3}, {1, 5, 6, 2}, {5, 4, 7, 6},
                                     {4, 0, 3, 7}, {4, 5, 1, 0}, {3, 2, 6, 7}};
    Array<ModelVertex> corners(4, 0);
    for (int f = 0; f < 6; ++f) {
        const int* q = kQuads[f];
        // One normal is added per quad to a cleared model, so normal f belongs to quad f and its
        // four corners share it.
        model.AddNormal(FaceNormal(model.GetPos(q[0]), model.GetPos(q[1]), model.GetPos(q[2])));
        corners.RemoveAll();
        for (int k = 0; k < 4; ++k) corners.Push(ModelVertex(q[k], -1, f, -1));
        model.AddFace(corners);
    }
    Finish(model);
}

void CreateCylinder(int n, float radius, float height, Model& model) {
    model.Clear();
    // Leaves before n is used as a divisor; the model is finished but empty.
    if (n <= 0) {
        Finish(model);
        return;
    }
    const float pi = 3.14159265358979f;
    const float half = height * 0.5f;
    Array<Vector3> ring(n, 0);
    for (int i = 0; i < n; ++i) {
        // The half step of pi / n centres the edge between the last and first points on +x. With n
        // = 4 the points lie at 45, 135, 225 and 315 degrees.
        float theta = -pi / float(n) - 2.0f * pi * float(i) / float(n);
        ring.Push(Vector3(std::cos(theta), -std::sin(theta), 0.0f));
    }
    // Position and normal k belong to vertex k.
    Array<ModelVertex> list(4 * n, 0);
    auto add = [&](const Vector3& p, const Vector3& normal) {
        int k = model.GetPosCount();
        model.AddPos(p);
        model.AddNormal(normal);
        list.Push(ModelVertex(k, -1, k, -1));
    };
    // Vertices 0 to n - 1 are the cap at -half and n to 2n - 1 the cap at +half. The sides get
    // their own pairs from 2n on, since their normals point outward, not along z.
    for (int i = 0; i < n; ++i) add(Vector3(ring[i].x * radius, ring[i].y * radius, -half), Vector3(0, 0, -1));
    for (int i = 0; i < n; ++i) add(Vector3(ring[i].x * radius, ring[i].y * radius, half), Vector3(0, 0, 1));
    for (int i = 0; i < n; ++i) {
        add(Vector3(ring[i].x * radius, ring[i].y * radius, -half), ring[i]);
        add(Vector3(ring[i].x * radius, ring[i].y * radius, half), ring[i]);
    }
    model.PushVertices(list);

    Array<int> cap(n, 0);
    for (int i = 0; i < n; ++i) cap.Push(i);
    model.AddFace(cap);
    // The top cap is the same fan wound the other way, facing +z.
    cap.RemoveAll();
    cap.Push(n);
    for (int i = n - 1; i >= 1; --i) cap.Push(n + i);
    model.AddFace(cap);
    for (int i = 0; i < n; ++i) {
        // Wraps so the last side closes the ring: with n = 4, side 3 joins vertices 14, 15, 9 and
        // 8.
        int next = (i + 1) % n;
        int side[4] = {2 * n + 2 * i, 2 * n + 2 * i + 1, 2 * n + 2 * next + 1, 2 * n + 2 * next};
        model.AddFace(side, 4);
    }
    Finish(model);
}

void CreateUVSphere(int, int, float, Model& model) { model.Clear(); }

}  // namespace Nox
