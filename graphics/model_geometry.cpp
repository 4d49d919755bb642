/*
 * Clips the triangles of one model against the face planes of another and turns the surviving
 * polygons into decals, cut models or contact normals; separately, it splits a model's faces along
 * a plane. The clipping half works on final positions and stored face normals, so both must be up
 * to date before a call. TestCollision moves copies of its two models through time and asks
 * CollisionIntersection at each pose; the copies live in the globals testM0 and testM1, so calls
 * must not overlap. Slicing works on the model's own positions, before its transform.
 */
#include "graphics/model_geometry.h"

#include <cmath>

#include "foundation/color.h"

namespace Nox {

Model testM0;
Model testM1;

namespace {

// A corner of the polygon being clipped; its uv is interpolated together with its position.
struct ClipPoint {
    Vector3 pos;
    Vector2 uv;
};

struct Box {
    Vector3 min, max;
};

Vector3 CornerPos(const Model& m, int vertex) {
    return m.GetGeomPos(m.GetGeomIndex(vertex));
}

// The model's translation and the final positions of its geometry vertices.
Box BoxOf(const Model& m) {
    Box b;
    // Starting at the translation gives a valid box even without geometry vertices. It can only
    // enlarge the box, which makes Rejected discard fewer faces, never more.
    b.min = b.max = m.GetTransform().GetPos();
    for (int g = 0; g < m.GetGeomVertexCount(); ++g) {
        const Vector3& p = m.GetGeomPos(g);
        for (int a = 0; a < 3; ++a) {
            if (p[a] < b.min[a]) b.min[a] = p[a];
            if (p[a] > b.max[a]) b.max[a] = p[a];
        }
    }
    return b;
}

// True when all three corners lie beyond the box on one axis.
bool Rejected(const Vector3* c, const Box& box) {
    for (int a = 0; a < 3; ++a) {
        // Strict comparisons keep a triangle that just touches the box. One that passes may still
        // miss the volume; ClipByVolume settles that.
        if (c[0][a] < box.min[a] && c[1][a] < box.min[a] && c[2][a] < box.min[a]) return true;
        if (c[0][a] > box.max[a] && c[1][a] > box.max[a] && c[2][a] > box.max[a]) return true;
    }
    return false;
}

// Clips poly by every face plane of volume; false when two or fewer points
// are left.
bool ClipByVolume(const Model& volume, Array<ClipPoint>& poly, Array<ClipPoint>& scratch) {
    // Each plane cuts away everything in front of it, which is why the volume must be convex. A
    // volume without faces cuts nothing and returns true.
    for (int f = 0; f < volume.GetFaceCount(); ++f) {
        const ModelFace& face = volume.GetFace(f);
        const Vector3& n = face.normal;
        const Vector3 a = CornerPos(volume, face.vertex[0]);
        scratch.RemoveAll();
        for (int i = 0; i < poly.Count(); ++i) {
            const ClipPoint& cur = poly[i];
            // The first corner is paired with the last, so the closing edge is clipped too.
            const ClipPoint& prev = poly[i == 0 ? poly.Count() - 1 : i - 1];
            bool curIn = Dot(n, cur.pos - a) <= 0.0f;
            bool prevIn = Dot(n, prev.pos - a) <= 0.0f;
            float den = Dot(n, cur.pos - prev.pos);
            // An edge whose ends are nearly level with the plane gets no crossing point, which
            // avoids dividing by a tiny den.
            if (curIn != prevIn && std::fabs(den) > 0.001f) {
                // s is the fraction of the way from prev to cur. For a plane at x = 1 with normal
                // +x, prev at x = 0 and cur at x = 4 give den = 4 and s = 0.25, so the new point
                // is at x = 1.
                float s = Dot(n, a - prev.pos) / den;
                scratch.Push(ClipPoint{prev.pos + (cur.pos - prev.pos) * s, prev.uv + (cur.uv - prev.uv) * s});
            }
            // Pushed after the crossing point, so the corners stay in order and the winding is
            // kept.
            if (curIn) scratch.Push(cur);
        }
        poly = scratch;
        if (poly.Count() <= 2) return false;
    }
    return true;
}

// Calls emit(polygon) for every face of source that keeps a polygon inside
// volume; corners carry their vertex uvs.
template <typename Emit>
void ForEachClipped(const Model& source, const Model& volume, Emit emit) {
    const Box box = BoxOf(volume);
    Array<ClipPoint> poly(16, 0), scratch(16, 0);
    for (int f = 0; f < source.GetFaceCount(); ++f) {
        const ModelFace& face = source.GetFace(f);
        Vector3 c[3];
        for (int k = 0; k < 3; ++k) c[k] = CornerPos(source, face.vertex[k]);
        if (Rejected(c, box)) continue;
        poly.RemoveAll();
        for (int k = 0; k < 3; ++k) {
            const ModelVertex& v = source.GetVertex(face.vertex[k]);
            // A corner without a uv gets a default one, so every point can be interpolated alike.
            poly.Push(ClipPoint{c[k], v.uv >= 0 ? source.GetUV(v.uv) : Vector2()});
        }
        if (!ClipByVolume(volume, poly, scratch)) continue;
        // poly is refilled for the next face, so emit may change it in place, as CreateProjection
        // does.
        emit(face, poly);
    }
}

// Appends the polygon as new positions and uvs, a vertex each, and a fan.
void AddPolygon(Model& out, const Array<ClipPoint>& poly) {
    Array<int> idx(poly.Count(), 0);
    for (const ClipPoint& p : poly) {
        out.AddPos(p.pos);
        out.AddUV(p.uv);
        // The position and uv were just added, so their indices are the counts less one. Corners
        // are not shared with neighbouring polygons.
        idx.Push(out.PushVertex(ModelVertex(out.GetPosCount() - 1, out.GetUVCount() - 1, -1, -1)));
    }
    out.AddFace(idx);
}

void Finish(Model& out) {
    out.CalcFinalGeometry();
    out.CalculateFaceNormals();
    out.CalcMeshData();
}

}  // namespace

void CreateProjection(const Model& target, const Model& volume, const Transform& frame, float size, Model& out) {
    // out is emptied before target and volume are read, so it must be a different model from both.
    out.Clear();
    const Vector3 x = Normalized(frame.GetRow(0));
    const Vector3 y = Normalized(frame.GetRow(1));
    const Vector3 origin = volume.GetTransform().GetPos();
    ForEachClipped(target, volume, [&](const ModelFace&, Array<ClipPoint>& poly) {
        for (ClipPoint& p : poly) {
            Vector3 d = p.pos - origin;
            // With size 4, a point 1 unit along x from the origin gets u = 1 / 4 + 0.5 = 0.75.
            // Nothing is clamped, so a volume wider than size gives uvs outside 0 to 1, and size
            // must not be zero.
            p.uv = Vector2(Dot(x, d) / size + 0.5f, Dot(y, d) / size + 0.5f);
        }
        AddPolygon(out, poly);
    });
    Finish(out);
}

void ClipModel(const Model& source, const Model& volume, Model& out) {
    out.Clear();
    // The points are final positions of source, so its transform and skinning are baked into out.
    ForEachClipped(source, volume, [&](const ModelFace&, Array<ClipPoint>& poly) { AddPolygon(out, poly); });
    Finish(out);
}

int CollisionIntersection(const Model& a, const Model& b, const Vector3& direction, Vector3& normal) {
    normal = Vector3();
    int count = 0;
    const Box box = BoxOf(b);
    Array<ClipPoint> poly(16, 0), scratch(16, 0);
    for (int f = 0; f < a.GetFaceCount(); ++f) {
        const ModelFace& face = a.GetFace(f);
        // Faces edge-on to direction are skipped too, so a zero direction never counts a face. As
        // each counted normal points against direction, their sum cannot cancel out.
        if (!(Dot(face.normal, direction) < 0.0f)) continue;
        Vector3 c[3];
        for (int k = 0; k < 3; ++k) c[k] = CornerPos(a, face.vertex[k]);
        if (Rejected(c, box)) continue;
        poly.RemoveAll();
        for (int k = 0; k < 3; ++k) poly.Push(ClipPoint{c[k], Vector2()});
        if (!ClipByVolume(b, poly, scratch)) continue;
        normal += face.normal;
        ++count;
    }
    normal = Normalized(normal);
    return count;
}

bool TestCollision(const Model& a, const Model& b, const Vector3& velocityA, const Vector3& velocityB, float duration,
                   float& time, Vector3& normal) {
    testM0 = a;
    testM1 = b;
    // This is b's motion as seen from a. The faces of a that lead the movement have normals
    // against it, which is what CollisionIntersection looks for.
    const Vector3 relative = velocityB - velocityA;
    float start = 0.0f, end = duration;
    bool hit = false;
    int samples = 0;
    float last = 0.0f;
    for (;;) {
        // Each round tests five poses, both ends included. With duration 1 and the first contact
        // at 0.5, the next round searches 0.25 to 0.5 in steps of 0.0625.
        float step = (end - start) * 0.25f;
        if (std::fabs(step) <= 1.1920929e-7f) {
            // The interval has shrunk to nothing; start is its earlier end, so after a narrowing
            // it is the last pose found clear. A zero duration ends here at once with false.
            time = start;
            return hit;
        }
        int found = -1;
        // Stops at the first contact, so last and normal both describe that pose.
        for (int k = 0; k <= 4 && found < 0; ++k) {
            float t = start + float(k) * step;
            last = t;
            // Poses start from the untouched inputs, so steps do not add up. Only the translation
            // changes, which keeps the copied face normals valid.
            Transform ta = a.GetTransform(), tb = b.GetTransform();
            ta.SetPos(ta.GetPos() + velocityA * t);
            tb.SetPos(tb.GetPos() + velocityB * t);
            testM0.SetTransform(ta);
            testM1.SetTransform(tb);
            testM0.CalcFinalGeometry();
            testM1.CalcFinalGeometry();
            if (CollisionIntersection(testM0, testM1, relative, normal) > 0) found = k;
        }
        samples += found >= 0 ? found + 1 : 5;
        // In the first round this means the models already touch at time 0.
        if (found == 0) {
            time = last;
            return true;
        }
        if (found > 0) {
            float narrowed = start + float(found - 1) * step;
            end = start + float(found) * step;
            start = narrowed;
            hit = true;
        }
        // Caps the number of poses tested, so the search ends even if the interval stops
        // shrinking.
        if (samples >= 100) {
            time = found > 0 ? start : last;
            return hit;
        }
    }
}

// ---------------------------------------------------------------- slicing

namespace {

const float kOnPlane = 1e-4f;
const float kEnds = 1.1920929e-7f;

// Works through a copy of the face list while the model's own list is rebuilt from the pieces.
// Later queue entries may still be split before their turn.
struct Slicer {
    Model& m;
    Vector3 point, normal;
    Array<ModelFace> queue;
    int next;  // first face of the queue not yet processed

    float Side(int vertex) const {
        const ModelVertex& v = m.GetVertex(vertex);
        // This is a true distance only if normal has unit length; otherwise kOnPlane scales with
        // it. A vertex without a position counts as on the plane.
        return v.pos >= 0 ? Dot(normal, m.GetPos(v.pos) - point) : 0.0f;
    }

    // A vertex between a and b at s, with every attribute both have.
    int Between(int va, int vb, float s) {
        const ModelVertex a = m.GetVertex(va), b = m.GetVertex(vb);
        ModelVertex v;
        if (a.pos >= 0 && b.pos >= 0) {
            v.pos = m.GetPosCount();
            m.AddPos(Lerp(m.GetPos(a.pos), m.GetPos(b.pos), s));
        }
        if (a.normal >= 0 && b.normal >= 0) {
            v.normal = m.GetNormalCount();
            m.AddNormal(Normalized(Lerp(m.GetNormal(a.normal), m.GetNormal(b.normal), s)));
        }
        if (a.uv >= 0 && b.uv >= 0) {
            v.uv = m.GetUVCount();
            m.AddUV(Lerp(m.GetUV(a.uv), m.GetUV(b.uv), s));
        }
        if (a.diffuse >= 0 && b.diffuse >= 0) {
            v.diffuse = m.GetDiffuseCount();
            m.AddDiffuse(ModulateColor(m.GetDiffuse(a.diffuse), m.GetDiffuse(b.diffuse), s));
        }
        return m.AddVertex(v);
    }

    // Splits the first unprocessed face with the edge a-b at the vertex mid,
    // so the neighbour gets no crack along the cut.
    void SplitNeighbour(int a, int b, int mid) {
        // Only queue entries from next on are touched, so the face being cut stays put. The edge
        // is matched by vertex index in either direction, as neighbours usually run it in opposite
        // ways.
        for (int f = next; f < queue.Count(); ++f) {
            ModelFace face = queue[f];
            for (int k = 0; k < 3; ++k) {
                int p = face.vertex[k], q = face.vertex[(k + 1) % 3], r = face.vertex[(k + 2) % 3];
                if (!((p == a && q == b) || (p == b && q == a))) continue;
                ModelFace first = face, second = face;
                // Both halves keep the winding: face (7, 4, 9) cut on edge 4-7 at vertex 12
                // becomes (7, 12, 9) and (12, 4, 9).
                first.vertex[0] = p, first.vertex[1] = mid, first.vertex[2] = r;
                second.vertex[0] = mid, second.vertex[1] = q, second.vertex[2] = r;
                queue[f] = first;
                queue.Insert(f + 1, second);
                return;
            }
        }
    }

    void AddSide(const Array<int>& corners, const Vector3& faceNormal) {
        for (int i = 0; i + 2 < corners.Count(); ++i) {
            ModelFace f;
            f.vertex[0] = corners[0];
            f.vertex[1] = corners[i + 1];
            f.vertex[2] = corners[i + 2];
            // The pieces lie in the old face's plane, so its normal is reused and SliceModel need
            // not recalculate it.
            f.normal = faceNormal;
            m.faces.Push(f);
        }
    }

    void Run() {
        queue = m.faces;
        m.faces.RemoveAll();
        Array<int> below(8, 0), above(8, 0);
        for (next = 0; next < queue.Count();) {
            // Copied, because SplitNeighbour may insert into queue while this face is in use.
            const ModelFace face = queue[next++];
            below.RemoveAll();
            above.RemoveAll();
            for (int k = 0; k < 3; ++k) {
                int cur = face.vertex[k], nxt = face.vertex[(k + 1) % 3];
                float d = Side(cur), dn = Side(nxt);
                // A corner on the plane belongs to both sides and needs no new vertex. Vertices
                // made by Between land here when a split neighbour is processed.
                if (std::fabs(d) < kOnPlane) {
                    below.Push(cur);
                    above.Push(cur);
                    continue;
                }
                Array<int>& own = d <= 0.0f ? below : above;
                Array<int>& other = d <= 0.0f ? above : below;
                own.Push(cur);
                bool crosses = std::fabs(dn) >= kOnPlane && ((d <= 0.0f) != (dn <= 0.0f));
                float den = dn - d;  // normal . (next - cur)
                if (!crosses || !(std::fabs(den) > kOnPlane)) continue;
                // With d = -1 and dn = 3, den is 4 and s is 0.25, a quarter of the way from cur to
                // the next corner.
                float s = -d / den;
                if (std::fabs(s) <= kEnds) {
                    other.Push(cur);
                } else if (std::fabs(s - 1.0f) <= kEnds) {
                    own.Push(nxt);
                } else {
                    int mid = Between(cur, nxt, s);
                    own.Push(mid);
                    other.Push(mid);
                    SplitNeighbour(cur, nxt, mid);
                }
            }
            // With corner distances -1, 3, 3 and new vertices m and n on the two crossing edges,
            // below is 0, m, n (one triangle) and above is m, 1, 2, n (two). A side holding only
            // corners that touch the plane is dropped here.
            if (below.Count() >= 3) AddSide(below, face.normal);
            if (above.Count() >= 3) AddSide(above, face.normal);
        }
    }
};

}  // namespace

void SliceModel(const Vector3& point, const Vector3& normal, Model& model) {
    Slicer slicer{model, point, normal, Array<ModelFace>(), 0};
    slicer.Run();
    model.CalcFinalGeometry();
}

}  // namespace Nox
