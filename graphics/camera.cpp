/*
 * Converts between world, view and screen space and answers visibility and picking questions.
 * Camera keeps its transform and view as inverses of each other, and its projection comes from
 * Initialize, which has to run before the conversions. The free functions work from the display
 * size instead, in a space 1024 units high whose y grows downwards. RayIntersect tests a ray
 * against a mesh's triangles.
 */
#include "graphics/camera.h"

#include "foundation/array.h"
#include "foundation/rect.h"
#include "graphics/graphics.h"
#include "graphics/mesh.h"
#include "graphics/mesh_data.h"

float gViewDepth = 1000.0f;

namespace Nox {

Camera::Camera() : depth(0), scale(0), width(0), height(0) {}

Camera::Camera(float w, float h, float s, float d) : Camera() { Initialize(w, h, s, d); }

void Camera::Initialize(float w, float h, float s, float d) {
    width = w;
    height = h;
    depth = d;
    scale = s;
    // A larger scale shows less of the world: w = 800 with s = 2 gives a view from -200 to 200.
    float k = 1.0f / s;
    viewMin = Vector3(-0.5f * w * k, -0.5f * h * k, 0.0f);
    viewMax = Vector3(0.5f * w * k, 0.5f * h * k, 0.0f);
    transform.SetIdentity();
    view.SetIdentity();

    // Perspective for row vectors: the view rectangle at distance d fills the
    // clip square, y flipped (the screen's y grows downwards), distance
    // n maps to depth -1 and f to +1.
    const float minX = viewMin.x, minY = viewMin.y, maxX = viewMax.x, maxY = viewMax.y;
    // Both clip distances follow d: for d = 1000 they are 200 and 10000.
    const float n = 0.2f * d, f = 10.0f * d;
    proj.SetZero();
    proj[0] = 2.0f * d / (maxX - minX);
    proj[5] = 2.0f * d / (minY - maxY);
    proj[8] = (minX + maxX) / (maxX - minX);
    proj[9] = (maxY + minY) / (minY - maxY);
    proj[10] = (n + f) / (f - n);
    // This squares with proj[11], which makes the clip w equal to the distance z. At z = n the sum
    // is n(n + f)/(f - n) - 2nf/(f - n) = -n, and dividing by w = n gives -1.
    proj[11] = 1.0f;
    proj[14] = -2.0f * n * f / (f - n);
}

void Camera::SetPos(const Vector3& p) {
    transform.SetPos(p);
    // Each setter updates both matrices, so neither can go stale.
    view = transform.GetInverse();
}

void Camera::SetTransform(const Transform& t) {
    transform = t;
    view = t.GetInverse();
}

void Camera::SetViewTransform(const Transform& t) {
    view = t;
    transform = t.GetInverse();
}

Vector3 Camera::WorldToScreen(const Vector3& p) const {
    Vector3 v = p;
    view.TransformPos(v);
    proj.TransformPos(v);
    // Dividing by depth suits points at that distance from the camera: there the view's left edge
    // maps to 0 and its right edge to width.
    return Vector3(width * 0.5f * (v.x / depth + 1.0f), height * 0.5f * (1.0f - v.y / depth), v.z);
}

// The unnamed third argument has no effect; the result lies on the plane at distance depth.
Vector3 Camera::ScreenToWorld(float x, float y, float) const {
    float nx = 2.0f * x / width - 1.0f;
    float ny = 1.0f - 2.0f * y / height;
    Transform p = proj;
    p.InvertMatrix();
    Transform v = view;
    v.Invert();
    Vector3 out((p[12] + nx * p[0] + ny * p[4] - p[8]) * depth, (p[13] + nx * p[1] + ny * p[5] - p[9]) * depth,
                depth);
    v.TransformPos(out);
    return out;
}

// Returns 0 when the projected bounding rectangle touches the view, otherwise bits for the sides
// it lies beyond: 1 and 2 for low and high x, 4 and 8 for low and high y. A result of 16 means
// that no corner is in front of the camera.
int Camera::Occlusion(const Transform& t, const Vector3* corners, int n) const {
    TRect<float> box;
    bool any = false;
    for (int k = 0; k < n; ++k) {
        Vector3 c = corners[k];
        t.TransformPos(c);
        view.TransformPos(c);
        if (!(c.z > 0.0f)) continue;
        // Projects the corner onto the plane at distance depth, where viewMin and viewMax are
        // measured.
        TRect<float> pt(c.x * depth / c.z, c.y * depth / c.z, 0.0f, 0.0f);
        // The first point replaces the default rectangle, which would otherwise pull the origin
        // into the union.
        if (!any) box = pt;
        else box.Union(pt);
        any = true;
    }
    if (!any) return 16;
    int bits = 0;
    if (box.Right() < viewMin.x) bits |= 1;
    if (box.x > viewMax.x) bits |= 2;
    if (box.Bottom() < viewMin.y) bits |= 4;
    if (box.y > viewMax.y) bits |= 8;
    return bits;
}

int Camera::CalcOcclusion(const Transform& t, const Vector2& origin, const Vector2& size) const {
    Vector3 corners[4];
    for (int k = 0; k < 4; ++k)
        corners[k] = Vector3(size.x * (float(k % 2) - origin.x), size.y * (float(k / 2) - origin.y), depth);
    return Occlusion(t, corners, 4);
}

int Camera::CalcOcclusion(const Transform& t, const Vector3& origin, const Vector3& size) const {
    Vector3 corners[8];
    // The bits of k choose the corner: k = 5 takes the far x, the near y and the far z.
    for (int k = 0; k < 8; ++k)
        corners[k] = Vector3(size.x * (float(k % 2) - origin.x), size.y * (float((k / 2) % 2) - origin.y),
                             size.z * (float(k / 4) - origin.z));
    return Occlusion(t, corners, 8);
}

}  // namespace Nox

// ---------------------------------------------------------------- free functions

void GetScreenBounds(Vector3& min, Vector3& max) {
    // The height is fixed at 1024 and the width follows the aspect ratio: 1920 x 1080 gives x from
    // about -910.2 to 910.2.
    float w = float(g_displayWidth) / float(g_displayHeight) * 1024.0f;
    min = Vector3(-w * 0.5f, -512.0f, 0.0f);
    max = Vector3(w * 0.5f, 512.0f, 0.0f);
}

float GetViewScale() { return 1024.0f / float(g_displayHeight); }

Vector3 InputToWorld(const Nox::Transform& view, int x, int y) { return InputToWorld(view, float(x), float(y)); }

Vector3 InputToWorld(const Nox::Transform& view, float x, float y) {
    float s = 1024.0f / float(g_displayHeight);
    // Moves the pixel's origin to the screen centre and scales it to world units. On 1920 x 1080,
    // pixel (0, 0) becomes about (-910.2, -512) at distance gViewDepth.
    Vector3 p((x - float(g_displayWidth) * 0.5f) * s, (y - float(g_displayHeight) * 0.5f) * s, gViewDepth);
    view.GetInverse().TransformPos(p);
    return p;
}

// Undoes projection and view in one step. The caller supplies the clip w of the wanted point, and
// multiplying by it reverses the perspective division.
Vector3 InputToWorld(const Nox::Transform& view, const Nox::Transform& proj, float w, float x, float y, float z) {
    Nox::Transform m = proj;
    m.MultiplyMatrix(view);
    m.InvertMatrix();
    float nx = 2.0f * x / float(g_displayWidth) - 1.0f;
    float ny = 1.0f - 2.0f * y / float(g_displayHeight);
    return Vector3((m[12] + nx * m[0] + ny * m[4] + z * m[8]) * w, (m[13] + nx * m[1] + ny * m[5] + z * m[9]) * w,
                   (m[14] + nx * m[2] + ny * m[6] + z * m[10]) * w);
}

void CalcOrthogonal(float width, float height, float nearZ, float farZ, Nox::Transform& out) {
    out.SetZero();
    out[0] = 2.0f / width;
    // Negative because screen y grows downwards while clip y grows upwards.
    out[5] = -2.0f / height;
    out[10] = 2.0f / (farZ - nearZ);
    // near..far land on -1..+1 of clip depth.
    out[14] = -(farZ + nearZ) / (farZ - nearZ);
    out[15] = 1.0f;
}

void CalcOrthogonal(float nearZ, float farZ, Nox::Transform& out) {
    CalcOrthogonal(float(g_displayWidth), float(g_displayHeight), nearZ, farZ, out);
}

void CalcScreenToView(const Nox::Transform& t, float z, Nox::Transform& out) {
    out = t;
    // Moves the origin from the screen centre to the corner before inverting, so the result
    // accepts pixel positions counted from the corner.
    out[12] += float(g_displayWidth) * 0.5f;
    out[13] += float(g_displayHeight) * 0.5f;
    out[14] -= z;
    out.Invert();
}

void CalcView(const Nox::Camera& camera, Nox::Transform& out) {
    out = camera.GetTransform();
    // Here the inversion comes first, so the half-screen shift applies to the view and puts the
    // camera's position at mid-screen.
    out.Invert();
    out[12] += float(g_displayWidth) * 0.5f;
    out[13] += float(g_displayHeight) * 0.5f;
}

// Returns the ray parameter of the first triangle in index order that is hit, or -1 for a miss.
// Points are scaled by 0.01 but dir is not, so with a unit dir a hit 500 units away returns 5.
float RayIntersect(const Vector3& origin, const Vector3& dir, const Nox::MeshData& mesh, const Nox::Transform& t) {
    const Nox::Array<int>& idx = mesh.GetIndices();
    const Nox::Array<Nox::MeshVertex>& verts = mesh.GetVertices();
    if (idx.Count() <= 2) return -1.0f;

    // Kept between calls so picking does not allocate every touch.
    static Nox::Array<Vector3> scratch;
    scratch.RemoveAll();
    scratch.EnsureCapacity(verts.Count());
    for (const Nox::MeshVertex& v : verts) {
        Vector3 p = v.pos;
        t.TransformPos(p);
        scratch.Push(p * 0.01f);
    }
    const Vector3 o = origin * 0.01f;
    const int n = scratch.Count();
    for (int i = 0; i + 2 < idx.Count(); i += 3) {
        int i0 = idx[i], i1 = idx[i + 1], i2 = idx[i + 2];
        // The unsigned comparison rejects negative indices as well as those past the end.
        if (unsigned(i0) >= unsigned(n) || unsigned(i1) >= unsigned(n) || unsigned(i2) >= unsigned(n)) continue;
        const Vector3& p0 = scratch[i0];
        Vector3 e1 = scratch[i1] - p0;
        Vector3 e2 = scratch[i2] - p0;
        Vector3 normal = Cross(e2, e1);
        float den = Dot(normal, dir);
        // A triangle without area has a zero normal and is skipped here too, so d below is not
        // zero.
        if (den > -0.0001f) continue;  // back-facing or edge-on
        float num = Dot(p0 - o, normal);
        if (num > 0.0f) continue;  // behind the origin
        float s = num / den;
        Vector3 w = o + dir * s - p0;
        float uu = Dot(e1, e1), vv = Dot(e2, e2), uv = Dot(e1, e2);
        float wu = Dot(w, e1), wv = Dot(w, e2);
        float d = uv * uv - uu * vv;
        // a and b are the hit point's shares of e1 and e2. It lies inside when neither is negative
        // and their sum is at most 1.
        float a = (uv * wv - vv * wu) / d;
        if (a < 0.0f) continue;
        float b = (uv * wu - uu * wv) / d;
        if (b >= 0.0f && a + b <= 1.0f) return s;
    }
    return -1.0f;
}

float RayIntersect(const Vector3& origin, const Vector3& dir, const Nox::Mesh& mesh, const Nox::Transform& t) {
    const Nox::MeshData* data = mesh.GetMeshData();
    return data != nullptr ? RayIntersect(origin, dir, *data, t) : -1.0f;
}
