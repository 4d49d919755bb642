// Cutting, projecting and colliding models. A convex volume is a model whose
// face normals point outward; a point is inside a face's plane when
// n . (p - A) <= 0, A the face's first corner (final positions throughout).
#pragma once

#include "graphics/model.h"

namespace Nox {

// Scratch models of TestCollision.
extern Model testM0;
extern Model testM1;

// The parts of target's faces inside volume, as a decal: each point's uv is
// its place along frame's x and y axes from the volume's origin, in size units,
// around (0.5, 0.5).
void CreateProjection(const Model& target, const Model& volume, const Transform& frame, float size, Model& out);
// The parts of source's faces inside volume, keeping their uvs.
void ClipModel(const Model& source, const Model& volume, Model& out);
// Splits the faces crossing the plane through point, in place.
void SliceModel(const Vector3& point, const Vector3& normal, Model& model);
// Faces of a that face against direction and reach into b; their normals are
// summed (then normalised) into normal. Returns how many.
int CollisionIntersection(const Model& a, const Model& b, const Vector3& direction, Vector3& normal);
// Swept test of a and b moving at their velocities for duration seconds:
// true with the first time of contact found.
bool TestCollision(const Model& a, const Model& b, const Vector3& velocityA, const Vector3& velocityB, float duration,
                   float& time, Vector3& normal);

}  // namespace Nox
