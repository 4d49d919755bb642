// Nox::Camera and the view math of the virtual screen: 1024 units high, as
// wide as the display's aspect makes it, centred on the origin, y down, seen
// along +z from the view depth. Transforms apply to row vectors with the
// translation in the fourth row.
#pragma once

#include "foundation/transform.h"
#include "foundation/vector.h"

namespace Nox {

class Mesh;
class MeshData;

class Camera {
public:
    Camera();
    Camera(float width, float height, float scale, float depth);
    virtual ~Camera() {}

    // width x height display pixels, scale pixels per world unit at depth.
    void Initialize(float width, float height, float scale, float depth);

    void SetPos(const Vector3& p);
    void SetTransform(const Transform& t);
    void SetViewTransform(const Transform& t);
    void SetProjTransform(const Transform& t) { proj = t; }

    Vector3 GetPos() const { return transform.GetPos(); }
    const Transform& GetTransform() const { return transform; }
    const Transform& GetViewTransform() const { return view; }
    const Transform& GetProjTransform() const { return proj; }
    float GetViewDepth() const { return depth; }
    float GetViewScale() const { return scale; }
    const Vector3& GetViewMin() const { return viewMin; }
    const Vector3& GetViewMax() const { return viewMax; }

    Vector3 WorldToScreen(const Vector3& p) const;
    Vector3 ScreenToWorld(float x, float y, float unused) const;
    // 0 when the quad (or box) may be seen; else bits 1 left, 2 right,
    // 4 above, 8 below the view rectangle, 16 wholly behind the camera.
    int CalcOcclusion(const Transform& t, const Vector2& origin, const Vector2& size) const;
    int CalcOcclusion(const Transform& t, const Vector3& origin, const Vector3& size) const;

private:
    int Occlusion(const Transform& t, const Vector3* corners, int n) const;

    Transform transform;
    Transform view;  // inverse of transform
    Transform proj;
    float depth;
    float scale;
    float width;
    float height;
    Vector3 viewMin;
    Vector3 viewMax;
};

}  // namespace Nox

// Distance of the game cameras from the plane z = 0.
extern float gViewDepth;

// The virtual screen: (-w/2, -512, 0) .. (w/2, 512, 0), w from the aspect.
void GetScreenBounds(Vector3& min, Vector3& max);
// World units per display pixel.
float GetViewScale();
// A touch in display pixels to the world point at the view depth.
Vector3 InputToWorld(const Nox::Transform& view, int x, int y);
Vector3 InputToWorld(const Nox::Transform& view, float x, float y);
// Through the inverse of view, then proj, for the given clip depth z.
Vector3 InputToWorld(const Nox::Transform& view, const Nox::Transform& proj, float w, float x, float y, float z);
// Orthographic projection, y flipped, depths near..far to -1..+1.
void CalcOrthogonal(float width, float height, float nearZ, float farZ, Nox::Transform& out);
void CalcOrthogonal(float nearZ, float farZ, Nox::Transform& out);
void CalcScreenToView(const Nox::Transform& t, float z, Nox::Transform& out);
void CalcView(const Nox::Camera& camera, Nox::Transform& out);

// Ray parameter of the first triangle in index order that the ray from
// origin along dir enters from its front, -1 when none. Positions and origin
// are scaled by 0.01 first: the hit lies at origin + 100 * s * dir.
float RayIntersect(const Vector3& origin, const Vector3& dir, const Nox::MeshData& mesh, const Nox::Transform& t);
// The same for the data a mesh draws (-1 when it draws none).
float RayIntersect(const Vector3& origin, const Vector3& dir, const Nox::Mesh& mesh, const Nox::Transform& t);
