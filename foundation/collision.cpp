/*
 * Turns contact questions in the plane and in space into a quadratic or a ratio of products, and
 * answers with a time or a line parameter. The functions keep no state between calls: results go
 * out through the return value and reference parameters. Edge and Edge2 must be initialized first,
 * because the tests read their stored lengths, directions and normal instead of deriving them
 * again.
 */
#include "foundation/collision.h"

#include <cmath>

namespace {

const float kTiny = 1.1920929e-7f;  // 2^-23
const float kHalfPi = 1.57079632679f;

float Cross2(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// The roots r1 <= r2 of a x^2 + b x + c = 0; false without real roots.
bool SolveQuadratic(float a, float b, float c, float& r1, float& r2) {
    // Callers pass a squared speed or length here, so zero means nothing moves; GetCollisionTime
    // turns this into -1 for circles that are apart and relatively at rest.
    if (a == 0.0f) return false;
    float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) return false;
    float root = std::sqrt(disc);
    float lo = (-b - root) / (2.0f * a), hi = (-b + root) / (2.0f * a);
    r1 = lo < hi ? lo : hi;
    r2 = lo < hi ? hi : lo;
    return true;
}

// The times in which |w + tau d|^2 <= r^2, as an interval. A point at rest
// inside counts as touching for the whole sweep.
bool SphereInterval(const Vector3& w, const Vector3& d, float r, float& enter, float& leave) {
    float a = Dot(d, d), b = 2.0f * Dot(w, d), c = Dot(w, w) - r * r;
    // a is a squared length, hence the squared tolerance: a sweep shorter than kTiny counts as
    // standing still.
    if (a < kTiny * kTiny) {
        if (c > 0.0f) return false;
        enter = 0.0f;
        leave = 1.0f;
        return true;
    }
    // The interval may lie partly or wholly outside 0..1; SphereEdgeCollision does the comparison
    // with the sweep.
    return SolveQuadratic(a, b, c, enter, leave);
}

}  // namespace

void Edge::Initialize(const Vector2& a, const Vector2& b) {
    start = a;
    end = b;
    dir = b - a;
    lengthSq = LengthSquared(dir);
    length = std::sqrt(lengthSq);
    normal = Vector2(-dir.y, dir.x);
    // A point-sized edge keeps a zero normal instead of dividing by zero.
    if (length > 0.0f) normal /= length;
}

void Edge2::Initialize(const Vector3& a, const Vector3& b) {
    start = a;
    end = b;
    dir = b - a;
    length = Length(dir);
    unit = length > 0.0f ? dir / length : Vector3();
}

bool LineIntersection(const Vector2& p1, const Vector2& p2, const Vector2& q1, Vector2& q2, float& t, float& u) {
    Vector2 r = p2 - p1, s = q2 - q1;
    float den = Cross2(r, s);
    if (std::fabs(den) < kTiny) {
        t = u = 0.0f;
        return false;
    }
    Vector2 qp = q1 - p1;
    // From p1 + r t = q1 + s u, the product with s removes u and the product with r removes t. For
    // (0,0)->(2,0) and (1,-1)->(1,1), den is 4, t and u are both 0.5, and the lines meet at (1,0).
    t = Cross2(qp, s) / den;
    u = Cross2(qp, r) / den;
    q2 = q1 + s * u;
    return true;
}

float GetCollisionTime(float dx, float dy, float vx, float vy, float d1, float d2) {
    float reach = (d1 + d2) * 0.5f;
    float c = dx * dx + dy * dy - reach * reach;
    // Past this point c is positive, so both roots share a sign: a negative r1 means the whole
    // contact is over. With dx 10, vx -2 and both diameters 2, reach is 2, c is 96 and the roots
    // are 4 and 6, giving 4.
    if (c <= 0.0f) return 0.0f;
    float r1, r2;
    if (!SolveQuadratic(vx * vx + vy * vy, 2.0f * (dx * vx + dy * vy), c, r1, r2)) return -1.0f;
    return std::fabs(r1) < kTiny ? 0.0f : r1;
}

float GetEdgeCollisionTime(const Vector2& pos, float diameter, const Edge& edge, const Vector2& velocity) {
    float closing = Dot(velocity, edge.normal);
    if (closing >= 0.0f || !(edge.lengthSq > 0.0f)) return -1.0f;
    float radius = diameter * 0.5f;
    float dist = Dot(pos - edge.start, edge.normal);
    if (std::fabs(dist) <= radius) {
        float s = Dot(pos - edge.start, edge.dir) / edge.lengthSq;
        // Leaving out s = 1 gives a corner shared by edges laid end to start to just one of them,
        // the edge that starts there.
        if (s >= 0.0f && s < 1.0f) return 0.0f;
    }
    // Solves dist + closing * t = radius: from distance 5 with radius 1 and closing -2, t is 2.
    float t = (radius - dist) / closing;
    Vector2 contact = pos + velocity * t - edge.normal * radius;
    float s = Dot(contact - edge.start, edge.dir) / edge.lengthSq;
    return (s >= 0.0f && s < 1.0f) ? t : -1.0f;
}

void GetCollisionPos(Vector2& out, const Vector2& p, float diameter, const Vector2& q) {
    Vector2 d = q - p;
    float len = Length(d);
    out = len > 0.0f ? p + d * (diameter * 0.5f / len) : p;
}

bool LineCollision(const Vector2& center, const Vector2& direction, float offset, const Vector2& a, Vector2& b,
                   float& t) {
    float len = Length(direction);
    if (!(len > 0.0f)) return false;
    Vector2 n(-direction.y / len, direction.x / len);
    Vector2 seg = b - a;
    float closing = Dot(n, seg);
    // The cross product equals closing * len, so the second test rejects more only when direction
    // is shorter than about 0.00012.
    if (closing >= -0.001f || std::fabs(Cross2(direction, seg)) < kTiny) return false;
    Vector2 origin = center + n * offset;
    t = -Dot(a - origin, n) / closing;
    // t has been written even when this returns false, but b still holds the segment's end.
    if (t > 1.0f) return false;
    b = a + seg * t;
    return true;
}

bool LineArcIntersect(const Vector2& p1, const Vector2& p2, const Vector2& center, float radius, float startAngle,
                      float endAngle, float& t, float& s) {
    Vector2 d = p2 - p1, w = p1 - center;
    float roots[2];
    if (!SolveQuadratic(Dot(d, d), 2.0f * Dot(w, d), Dot(w, w) - radius * radius, roots[0], roots[1]))
        return false;
    float span = endAngle - startAngle;
    // Compares distance from p1 in either direction, so roots -0.2 and 0.5 pick -0.2.
    int pick = std::fabs(roots[1]) < std::fabs(roots[0]) ? 1 : 0;
    Vector2 off = w + d * roots[pick];
    float angle = std::fabs(off.x) < kTiny ? (off.y < 0.0f ? -kHalfPi : kHalfPi) : std::atan2(off.y, off.x);
    t = roots[pick];
    // Neither t nor s is range-checked: true only says that the line meets the full circle, and
    // the caller decides whether the hit lies on the arc.
    s = span != 0.0f ? (angle - startAngle) / span : 0.0f;
    return true;
}

int SphereEdgeCollision(const Vector3& pos, const Vector3& velocity, float step, float radius, const Edge2& edge,
                        float& t1, float& t2, Vector3& normal) {
    t1 = t2 = 100.0f;
    normal = Vector3();
    Vector3 sweep = velocity * step;
    Vector3 w = pos - edge.start;
    int kind = -1;

    // The inside of the edge: the cylinder around it, entered where the
    // centre projects onto the edge.
    if (edge.length > 0.0f) {
        const Vector3& e = edge.unit;
        // Dropping the parts along the edge reduces the cylinder to a circle around the origin. A
        // sweep parallel to the edge leaves almost no dPerp, which SphereInterval treats as a
        // point at rest.
        Vector3 wPerp = w - e * Dot(w, e), dPerp = sweep - e * Dot(sweep, e);
        float enter, leave;
        if (SphereInterval(wPerp, dPerp, radius, enter, leave) && leave >= 0.0f && enter <= 1.0f) {
            // A sphere that already overlaps has a negative enter; its projection is then taken at
            // the start of the sweep, while t1 keeps the negative time.
            float at = enter > 0.0f ? enter : 0.0f;
            float along = Dot(w + sweep * at, e);
            if (along >= 0.0f && along <= edge.length) {
                t1 = enter;
                t2 = leave;
                kind = 0;
            }
        }
    }
    // The two end points.
    const Vector3 ends[2] = {w, pos - edge.end};
    for (int k = 0; k < 2; ++k) {
        float enter, leave;
        if (!SphereInterval(ends[k], sweep, radius, enter, leave) || leave < 0.0f || enter > 1.0f) continue;
        // An end point must be strictly earlier to win, so ties keep the inside, and a point-sized
        // edge reports 1, not 2.
        if (kind < 0 || enter < t1) {
            t1 = enter;
            t2 = leave;
            kind = k + 1;
        }
    }
    if (kind < 0) return -1;

    float at = t1 > 0.0f ? t1 : 0.0f;
    Vector3 centre = pos + sweep * at;
    float along = edge.length > 0.0f ? Dot(centre - edge.start, edge.unit) : 0.0f;
    // Clamping gives the edge point nearest to the centre, so one formula serves all three kinds
    // of contact.
    along = along < 0.0f ? 0.0f : (along > edge.length ? edge.length : along);
    normal = Normalized(centre - (edge.start + edge.unit * along));
    return kind;
}
