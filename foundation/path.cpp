/*
 * Keeps a polyline with a running distance in each node and samples positions, tangents and
 * nearest points from it. Adding, inserting and loading nodes keep the distances in step, and the
 * samplers scan them for the segment that holds a wanted distance. Code that moves a node through
 * the public array leaves the distances from there on stale. Closing the path affects only the
 * tangents: the segment from last node to first is not part of the length.
 */
#include "foundation/path.h"

#include <cmath>

#include "foundation/spline.h"

namespace {

Vector3 NodePos(const PathNode& n) { return Vector3(n.x, n.y, n.z); }

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Parameter of p projected onto a -> b (0 for a point-sized segment).
float Project(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 d = b - a;
    float sq = LengthSquared(d);
    // Left unclamped so that GetNearestPos can tell when p lies beyond b.
    return sq > 0.0f ? Dot(p - a, d) / sq : 0.0f;
}

}  // namespace

void Path::Clear() {
    nodes.RemoveAll();
    closed = false;
}

void Path::AddNode(float x, float y, float z) {
    PathNode n = {x, y, z, 0.0f};
    // n is pushed only afterwards, so Last() is still the preceding node here.
    if (nodes.Count() > 0) n.distance = nodes.Last().distance + Distance(NodePos(nodes.Last()), NodePos(n));
    nodes.Push(n);
}

// Relies on the distance of node from - 1 being right already.
void Path::UpdateDistances(int from) {
    if (from < 0) from = 0;
    for (int j = from; j < nodes.Count(); ++j)
        nodes[j].distance = j == 0 ? 0.0f
                                   : nodes[j - 1].distance + Distance(NodePos(nodes[j - 1]), NodePos(nodes[j]));
}

void Path::InsertNode(int i, const Vector3& p) {
    if (i >= nodes.Count()) {
        AddNode(p);
        return;
    }
    if (i < 0) i = 0;
    PathNode n = {p.x, p.y, p.z, 0.0f};
    nodes.Insert(i, n);
    // The new node and all those shifted behind it need new distances; earlier ones are
    // unaffected.
    UpdateDistances(i);
}

void Path::Load(const Spline& spline, int n) {
    Clear();
    // At least one step keeps the division below valid and yields both ends of the spline.
    if (n < 1) n = 1;
    for (int k = 0; k <= n; ++k) {
        Vector3 p;
        spline.Interpolate(float(k) / float(n), p);
        AddNode(p);
    }
}

void Path::Interpolate(float t, Vector3& out) const {
    int count = nodes.Count();
    if (count == 0) {
        out = Vector3();
        return;
    }
    if (count == 1) {
        out = GetNodePos(0);
        return;
    }
    float d = t * GetLength();
    for (int i = 1; i < count; ++i) {
        // With distances 0, 3, 7 and t = 0.5, d is 3.5, so i = 2 and f = 0.5 / 4 = 0.125. At t = 1
        // no distance exceeds d and the last node is returned.
        if (nodes[i].distance > d) {
            float len = nodes[i].distance - nodes[i - 1].distance;
            float f = len > 0.0f ? (d - nodes[i - 1].distance) / len : 0.0f;
            out = Lerp(GetNodePos(i - 1), GetNodePos(i), f);
            return;
        }
    }
    out = GetNodePos(count - 1);
}

void Path::Interpolate(float t, Vector2& out) const {
    Vector3 p;
    Interpolate(t, p);
    out = Vector2(p.x, p.y);
}

void Path::Interpolate(float t, float& x, float& y, float& z) const {
    Vector3 p;
    Interpolate(t, p);
    x = p.x;
    y = p.y;
    z = p.z;
}

void Path::Interpolate(float t, float& x, float& y) const {
    float z;
    Interpolate(t, x, y, z);
}

Vector3 Path::InterpolateN(float t) const {
    int count = nodes.Count();
    if (count == 0) return Vector3();
    if (count == 1) return GetNodePos(0);
    float pos = t * float(count - 1);
    // Capped at count - 2 so that node i + 1 exists: with 4 nodes, t = 1 gives pos 3, i = 2 and a
    // blend factor of 1. NaN ends up at 0.
    int i = !(pos >= 1.0f) ? 0 : (pos >= float(count - 2) ? count - 2 : int(pos));
    return Lerp(GetNodePos(i), GetNodePos(i + 1), pos - float(i));
}

// Segment count - 1 is the closing one, from last node to first. The modulo needs at least one
// node.
Vector3 Path::SegmentDir(int i) const {
    int count = nodes.Count();
    int j = (i + 1) % count;
    return Normalized(GetNodePos(j) - GetNodePos(i % count));
}

void Path::GetTangent(float t, Vector3& out) const {
    int count = nodes.Count();
    out = Vector3();
    if (count < 2) return;
    // A closed path wraps, so -0.25 becomes 0.75 and 1 becomes 0; an open one stops at its ends.
    t = closed ? t - std::floor(t) : Clamp01(t);
    float d = t * GetLength();

    // Stands when d reaches the full length and the scan finds no node beyond it.
    int seg = count - 2;
    for (int i = 1; i < count; ++i) {
        if (nodes[i].distance > d) {
            seg = i - 1;
            break;
        }
    }
    float len = nodes[seg + 1].distance - nodes[seg].distance;
    float f = len > 0.0f ? Clamp01((d - nodes[seg].distance) / len) : 0.5f;

    Vector3 here = SegmentDir(seg);
    // An open path has no neighbour at its ends and uses the segment's own direction there. Where
    // two segments meet, f = 1 on one and f = 0 on the next give the same even blend, so the
    // tangent does not jump.
    Vector3 in = seg > 0 ? SegmentDir(seg - 1) : (closed ? SegmentDir(count - 1) : here);
    Vector3 next = seg + 1 < count - 1 ? SegmentDir(seg + 1) : (closed ? SegmentDir(count - 1) : here);
    // The first half turns in from the incoming direction, the second half
    // out towards the next one; at the middle it is the segment's own.
    Vector3 dir = f < 0.5f ? Lerp(in, here, f + 0.5f) : Lerp(here, next, f - 0.5f);
    out = Normalized(dir);
}

void Path::GetTangent(float t, Vector2& out) const {
    Vector3 d;
    GetTangent(t, d);
    out = Vector2(d.x, d.y);
}

// Adds the raw vectors of the adjoining segments, so the longer one weighs more. A bad index or
// fewer than two nodes gives a zero vector.
Vector3 Path::GetNodeTangent(int i) const {
    int count = nodes.Count();
    if (count < 2 || i < 0 || i >= count) return Vector3();
    Vector3 sum;
    if (i > 0) sum += GetNodePos(i) - GetNodePos(i - 1);
    else if (closed) sum += GetNodePos(0) - GetNodePos(count - 1);
    if (i < count - 1) sum += GetNodePos(i + 1) - GetNodePos(i);
    else if (closed) sum += GetNodePos(0) - GetNodePos(i);
    return Normalized(sum);
}

int Path::GetNearestNode(const Vector3& p) const {
    int best = -1;
    float bestSq = 0.0f;
    for (int i = 0; i < nodes.Count(); ++i) {
        float sq = LengthSquared(GetNodePos(i) - p);
        // The strict comparison keeps the lowest index on a tie.
        if (best < 0 || sq < bestSq) {
            best = i;
            bestSq = sq;
        }
    }
    return best;
}

// Projects p onto the segment before the nearest node, and moves on to the following segment only
// if the projection passes that node.
float Path::GetNearestPos(const Vector3& p) const {
    int k = GetNearestNode(p);
    float length = GetLength();
    if (k <= 0 || !(length > 0.0f)) return 0.0f;
    Vector3 a = GetNodePos(k - 1), b = GetNodePos(k);
    float s = Project(p, a, b);
    if (s > 1.0f && k + 1 < nodes.Count()) {
        s = Clamp01(Project(p, b, GetNodePos(k + 1)));
        return (nodes[k].distance + s * (nodes[k + 1].distance - nodes[k].distance)) / length;
    }
    s = Clamp01(s);
    return (nodes[k - 1].distance + s * (nodes[k].distance - nodes[k - 1].distance)) / length;
}
