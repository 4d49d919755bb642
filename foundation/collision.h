// Collision helpers for circles, edges and lines in the plane, and one for a
// sphere swept against an edge in space.
#pragma once

#include "foundation/vector.h"

// A plane edge with its derived values. The normal is the direction turned
// by +90 degrees, (-dy, dx), made unit when the edge has a length.
struct Edge {
    Vector2 start;
    Vector2 end;
    Vector2 dir;     // end - start
    Vector2 normal;
    float length;
    float lengthSq;

    Edge() : length(0), lengthSq(0) {}
    void Initialize(const Vector2& a, const Vector2& b);
};

// An edge in space, for SphereEdgeCollision.
struct Edge2 {
    Vector3 start;
    Vector3 end;
    Vector3 dir;   // end - start
    Vector3 unit;  // dir made unit (zero for a point-sized edge)
    float length;

    Edge2() : length(0) {}
    void Initialize(const Vector3& a, const Vector3& b);
};

// Intersection of the infinite lines p1->p2 and q1->q2. On success q2 becomes
// the point, t and u the parameters along each line (not range-checked);
// parallel lines give false with t = u = 0 and q2 unchanged.
bool LineIntersection(const Vector2& p1, const Vector2& p2, const Vector2& q1, Vector2& q2, float& t, float& u);

// When two circles (diameters d1, d2, relative position and velocity) touch:
// 0 when they touch already, -1 when never, else the earlier root (which may
// lie in the past).
float GetCollisionTime(float dx, float dy, float vx, float vy, float d1, float d2);

// When a circle moving towards the edge's normal side reaches the edge: -1
// when it moves away or misses the edge, 0 when it touches already.
float GetEdgeCollisionTime(const Vector2& pos, float diameter, const Edge& edge, const Vector2& velocity);

// The point at distance diameter / 2 from p towards q (p when they coincide).
void GetCollisionPos(Vector2& out, const Vector2& p, float diameter, const Vector2& q);

// Where the line through center + offset * normal(direction) crosses the
// segment a->b coming against the normal; b becomes that point.
bool LineCollision(const Vector2& center, const Vector2& direction, float offset, const Vector2& a, Vector2& b,
                   float& t);

// The intersection of the line p1->p2 with the circle that is nearest to p1
// along the line: t its line parameter, s its arc parameter
// (angle - startAngle) / (endAngle - startAngle).
bool LineArcIntersect(const Vector2& p1, const Vector2& p2, const Vector2& center, float radius, float startAngle,
                      float endAngle, float& t, float& s);

// Sweeps a sphere from pos along velocity * step against the edge. Times are
// fractions of the sweep: t1 when the sphere first touches, t2 when it would
// leave; normal points from the edge to the sphere's centre at first touch.
// Result -1 without contact in the sweep, else what is touched first:
// 0 the inside of the edge, 1 its start point, 2 its end point.
int SphereEdgeCollision(const Vector3& pos, const Vector3& velocity, float step, float radius, const Edge2& edge,
                        float& t1, float& t2, Vector3& normal);
