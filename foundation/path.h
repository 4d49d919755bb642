// Path: a polyline whose nodes carry the distance along the path from the
// first node, sampled by distance, by node index, for tangents and for the
// nearest position.
#pragma once

#include "foundation/array.h"
#include "foundation/vector.h"

class Spline;

struct PathNode {
    float x, y, z;
    float distance;  // path length from the first node to this one
};

class Path {
public:
    Nox::Array<PathNode> nodes;
    bool closed;

    Path() : closed(false) {}

    void Clear();
    void AddNode(float x, float y, float z);
    void AddNode(float x, float y) { AddNode(x, y, 0.0f); }
    void AddNode(const Vector3& p) { AddNode(p.x, p.y, p.z); }
    // Inserts before node i (appends when i is at or past the end).
    void InsertNode(int i, const Vector3& p);
    // n + 1 nodes at the spline points 0, 1/n, ..., 1.
    void Load(const Spline& spline, int n);

    void SetClosed(bool b) { closed = b; }
    bool IsClosed() const { return closed; }
    float GetLength() const { return nodes.Count() > 0 ? nodes.Last().distance : 0.0f; }
    int GetNodeCount() const { return nodes.Count(); }
    const PathNode& GetNode(int i) const { return nodes[i]; }
    Vector3 GetNodePos(int i) const { return Vector3(nodes[i].x, nodes[i].y, nodes[i].z); }

    // The point at distance t * length.
    void Interpolate(float t, Vector3& out) const;
    void Interpolate(float t, Vector2& out) const;
    void Interpolate(float t, float& x, float& y, float& z) const;
    void Interpolate(float t, float& x, float& y) const;
    // The point at node position t * (count - 1).
    Vector3 InterpolateN(float t) const;

    // Unit direction at distance t * length, blended between segments.
    void GetTangent(float t, Vector3& out) const;
    void GetTangent(float t, Vector2& out) const;
    Vector3 GetNodeTangent(int i) const;

    int GetNearestNode(const Vector3& p) const;
    // The nearest point of the path as a fraction of the length.
    float GetNearestPos(const Vector3& p) const;

private:
    Vector3 SegmentDir(int i) const;  // unit direction of segment i -> i + 1 (wrapping)
    void UpdateDistances(int from);
};
