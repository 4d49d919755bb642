// Joint poses, skinning and the model-wide processing steps.
#include "graphics/model.h"

namespace Nox {

namespace {

const float kTinySquared = 2.220446049250313e-16f;  // 2^-52

// Element-wise blend of the rotation rows and the translation row (first
// three columns); the fourth column keeps what out already holds.
void BlendKeys(const Transform& a, const Transform& b, float s, Transform& out) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) out.m[r * 4 + c] = (1.0f - s) * a.m[r * 4 + c] + s * b.m[r * 4 + c];
}

void PoseJoint(Model::Joint& j, float t) {
    j.computed = false;
    // Stays in effect without keyframes, or when t lies before the first of several. It also
    // supplies the fourth column, which BlendKeys does not write.
    j.animation = j.scenePose;
    const Array<Model::KeyFrame>& keys = j.keyframes;
    if (keys.Count() == 1) {
        j.animation = keys[0].transform;
        return;
    }
    for (int k = 0; k + 1 < keys.Count(); ++k) {
        float t0 = keys[k].time, t1 = keys[k + 1].time;
        bool inside = t >= t0 && t <= t1;
        // Beyond the final key the last pair is used and s is clamped to 1, which holds the last
        // pose. With keys at 1 and 3, t = 2 gives s = 0.5, and t = 5 gives 2, clamped to 1.
        bool pastLast = t > t1 && k + 2 == keys.Count();
        if (!inside && !pastLast) continue;
        // Two keys at the same time would divide by zero, so the later one is taken.
        float s = t1 != t0 ? (t - t0) / (t1 - t0) : 1.0f;
        if (s < 0.0f) s = 0.0f;
        if (s > 1.0f) s = 1.0f;
        // No break is needed: a t exactly on a shared key matches both pairs, and both give that
        // key's pose.
        BlendKeys(keys[k].transform, keys[k + 1].transform, s, j.animation);
    }
}

// Renumbers references after element j of a list was merged into element i.
inline void Renumber(int& index, int i, int j) {
    // With element 4 merged into 1, index 4 becomes 1, 5 becomes 4 and 3 stays. An absent index of
    // -1 is never changed, since j is at least 1.
    if (index == j) index = i;
    else if (index > j) --index;
}

// Removes every later duplicate of each element, calling renumber(i, j) for
// each removal.
template <typename T, typename Equal, typename Fix>
void RemoveDuplicates(Array<T>& list, Equal equal, Fix renumber) {
    for (int i = 0; i < list.Count(); ++i) {
        for (int j = i + 1; j < list.Count();) {
            if (!equal(list[i], list[j])) {
                ++j;
                continue;
            }
            // j is not advanced, because the next element has just moved into its place.
            list.Remove(j, 1);
            renumber(i, j);
        }
    }
}

// Midpoints made by Subdivide, shared by the pair of indices they join.
struct Midpoint {
    int a, b, index;
};

int FindMidpoint(const Array<Midpoint>& list, int a, int b) {
    for (const Midpoint& m : list)
        if ((m.a == a && m.b == b) || (m.a == b && m.b == a)) return m.index;
    return -1;
}

}  // namespace

// ---------------------------------------------------------------- hierarchy

void Model::ResetTransformHeirarchy() {
    for (Joint& j : joints) {
        j.computed = false;
        // Leaves poses relative to the parent; CalcTransformHeirarchy must run before they can be
        // used for skinning.
        j.animation = j.keyframes.IsEmpty() ? j.scenePose : j.keyframes[0].transform;
    }
}

void Model::HeirarchyTransform(Joint* joint) {
    if (joint == nullptr || joint->computed) return;
    // Marked first so a parent loop in bad data ends instead of recursing.
    joint->computed = true;
    if (IsValidJoint(joint->parent)) {
        Joint* parent = &joints[joint->parent];
        HeirarchyTransform(parent);
        // Overwrites the joint's own pose with the combined one. The parent is finished first, and
        // the computed flag ensures that each joint is combined only once.
        joint->animation = Followed(joint->animation, parent->animation);
    }
}

void Model::CalcTransformHeirarchy() {
    // Expects poses relative to the parent. A second run without resetting or posing the joints
    // would apply the parents twice.
    for (Joint& j : joints) j.computed = false;
    for (Joint& j : joints) HeirarchyTransform(&j);
}

void Model::CalcTransformHeirarchy(int joint, Transform& out) const {
    // An invalid joint leaves out unchanged. Otherwise the poses are combined here without being
    // stored, so they must still be relative to their parents.
    if (!IsValidJoint(joint)) return;
    out = joints[joint].animation;
    // At most one step per joint, so a parent loop cannot run forever.
    int p = joints[joint].parent;
    for (int steps = 0; IsValidJoint(p) && steps < joints.Count(); ++steps) {
        out = Followed(out, joints[p].animation);
        p = joints[p].parent;
    }
}

void Model::CalcAnimationTransform(float time) {
    // Every joint is posed before the first is combined; in a single loop a child could pick up a
    // parent still holding its previous pose. PoseJoint also clears the computed flags that
    // HeirarchyTransform tests.
    for (Joint& j : joints) PoseJoint(j, time);
    for (Joint& j : joints) HeirarchyTransform(&j);
}

// ---------------------------------------------------------------- final geometry

void Model::CalcFinalGeometry() {
    // Undoes the bind pose, then applies the current one, so the animation poses must already be
    // combined with their parents.
    for (Joint& j : joints) j.skin = Followed(j.invBindPose, j.animation);

    finalPositions.RemoveAll();
    finalPositions.EnsureCapacity(positions.Count());
    // One result per position, in the same order, so a position index is also valid in
    // finalPositions.
    for (int i = 0; i < positions.Count(); ++i) {
        Vector3 p = positions[i];
        if (i < skins.Count() && skins[i].count > 0) {
            const ModelSkin& s = skins[i];
            float w = 0.0f;
            Vector3 q;
            for (int k = 0; k < s.count && k < 4; ++k) {
                w += s.weights[k];
                Vector3 moved = p;
                // An invalid joint still contributes its weight, with the position unmoved.
                if (IsValidJoint(s.joints[k])) joints[s.joints[k]].skin.TransformPos(moved);
                q += moved * s.weights[k];
            }
            // With weights that sum to 1, as NormalizeSkinWeights leaves them, this is simply q.
            p = q * w + p * (1.0f - w);
        }
        transform.TransformPos(p);
        finalPositions.Push(p);
    }

    finalNormals.RemoveAll();
    finalNormals.EnsureCapacity(geomVertices.Count());
    // Normals are worked out per geometry vertex, not per normal, because one normal may be used
    // at positions with different skins. finalNormals therefore runs parallel to geomVertices.
    for (const GeomVertex& g : geomVertices) {
        Vector3 n;
        if (g.normal >= 0 && g.normal < normals.Count()) n = normals[g.normal];
        if (g.pos >= 0 && g.pos < skins.Count() && skins[g.pos].count > 0) {
            const ModelSkin& s = skins[g.pos];
            float w = 0.0f;
            Vector3 r;
            for (int k = 0; k < s.count && k < 4; ++k) {
                w += s.weights[k];
                Vector3 turned = n;
                if (IsValidJoint(s.joints[k])) joints[s.joints[k]].skin.TransformVec(turned);
                r += turned * s.weights[k];
            }
            n = r * w + n * (1.0f - w);
        }
        transform.TransformVec(n);
        finalNormals.Push(Normalized(n));
    }

    CalcMeshData();
}

void Model::CalculateFaceNormals() {
    const int geomCount = geomVertices.Count();
    for (ModelFace& f : faces) {
        Vector3 c[3];
        for (int k = 0; k < 3; ++k) {
            int v = f.vertex[k];
            // Goes from face corner to geometry vertex to position, with a range check at each
            // link. A broken link leaves the corner at its default value.
            int g = v >= 0 && v < geomIndex.Count() ? geomIndex[v] : -1;
            int p = g >= 0 && g < geomCount ? geomVertices[g].pos : -1;
            if (p >= 0 && p < finalPositions.Count()) c[k] = finalPositions[p];
        }
        // The order of the factors sets the direction: corners (0,0,0), (1,0,0), (0,1,0) give
        // (0,0,-1). Swapping them would turn normals inward and reverse the inside test used for
        // clipping.
        f.normal = Normalized(Cross(c[2] - c[0], c[1] - c[0]));
    }
}

void Model::NormalizeSkinWeights() {
    for (ModelSkin& s : skins) {
        if (s.count <= 0) {
            s.count = 0;
            continue;
        }
        // Done before summing, so dropped weights do not affect the scale of the kept ones.
        if (s.count > 4) s.count = 4;
        float sum = 0.0f;
        for (int k = 0; k < s.count; ++k) sum += s.weights[k];
        // Written as a negation so that a NaN sum is caught as well. A count of 0 makes
        // CalcFinalGeometry treat the position as unskinned.
        if (!(sum > 0.0f)) {
            s.count = 0;
            continue;
        }
        // Weights 2, 1, 1 become 0.5, 0.25, 0.25.
        float inv = 1.0f / sum;
        for (int k = 0; k < s.count; ++k) s.weights[k] *= inv;
    }
}

// ---------------------------------------------------------------- redundancies

void Model::RemoveRedundancies() {
    // Attributes are merged before vertices, because vertices that differ only in the index of
    // equal normals become equal once renumbered. Positions are not merged, so skins, which is
    // looked up by position index, still fits.
    RemoveDuplicates(
        normals, [](const Vector3& a, const Vector3& b) { return a == b; },
        [this](int i, int j) {
            for (ModelVertex& v : vertices) Renumber(v.normal, i, j);
            for (GeomVertex& g : geomVertices) Renumber(g.normal, i, j);
        });
    RemoveDuplicates(
        uvs, [](const Vector2& a, const Vector2& b) { return a == b; },
        [this](int i, int j) {
            for (ModelVertex& v : vertices) Renumber(v.uv, i, j);
        });
    RemoveDuplicates(
        diffuse, [](unsigned a, unsigned b) { return a == b; },
        [this](int i, int j) {
            for (ModelVertex& v : vertices) Renumber(v.diffuse, i, j);
        });
    RemoveDuplicates(
        vertices, [](const ModelVertex& a, const ModelVertex& b) { return a == b; },
        [this](int i, int j) {
            for (ModelFace& f : faces)
                for (int& c : f.vertex) Renumber(c, i, j);
            // geomIndex runs parallel to vertices, so it loses the same entry.
            if (j < geomIndex.Count()) geomIndex.Remove(j, 1);
        });
    // finalNormals is not shortened along with this list; CalcFinalGeometry rebuilds it.
    RemoveDuplicates(
        geomVertices, [](const GeomVertex& a, const GeomVertex& b) { return a.pos == b.pos && a.normal == b.normal; },
        [this](int i, int j) {
            for (int& g : geomIndex) Renumber(g, i, j);
        });
}

// ---------------------------------------------------------------- subdivision

void Model::Subdivide() {
    // Fixed before the loop, since the new faces are appended to the same list.
    const int faceCount = faces.Count();
    Array<Midpoint> posMid, uvMid, normalMid;

    auto midpoint = [&](int va, int vb) {
        const ModelVertex a = vertices[va];
        const ModelVertex b = vertices[vb];
        ModelVertex m;
        if (a.pos >= 0 && b.pos >= 0) {
            // Looked up by position index, not by vertex, so faces whose vertices differ only in
            // uv or normal still share the midpoint and no gap opens between them.
            m.pos = FindMidpoint(posMid, a.pos, b.pos);
            if (m.pos < 0) {
                m.pos = positions.Count();
                positions.Push((positions[a.pos] + positions[b.pos]) * 0.5f);
                posMid.Push(Midpoint{a.pos, b.pos, m.pos});
            }
        }
        if (a.uv >= 0 && b.uv >= 0) {
            m.uv = FindMidpoint(uvMid, a.uv, b.uv);
            if (m.uv < 0) {
                m.uv = uvs.Count();
                uvs.Push((uvs[a.uv] + uvs[b.uv]) * 0.5f);
                uvMid.Push(Midpoint{a.uv, b.uv, m.uv});
            }
        }
        if (a.normal >= 0 && b.normal >= 0) {
            m.normal = FindMidpoint(normalMid, a.normal, b.normal);
            if (m.normal < 0) {
                m.normal = normals.Count();
                // Opposite normals average to zero, which has no direction to normalise.
                normals.Push(NormalizeOrZero((normals[a.normal] + normals[b.normal]) * 0.5f));
                normalMid.Push(Midpoint{a.normal, b.normal, m.normal});
            }
        }
        return AddVertex(m);
    };

    for (int f = 0; f < faceCount; ++f) {
        // Copied, because pushing to faces below may move the list.
        const ModelFace face = faces[f];
        const int a = face.vertex[0], b = face.vertex[1], c = face.vertex[2];
        const int mab = midpoint(a, b);
        const int mbc = midpoint(b, c);
        const int mca = midpoint(c, a);
        // Three corner triangles and the middle one, all wound like the original, so its normal
        // can be reused.
        const int split[4][3] = {{a, mab, mca}, {mab, b, mbc}, {mbc, c, mca}, {mab, mbc, mca}};
        for (const auto& tri : split) {
            ModelFace nf;
            nf.vertex[0] = tri[0];
            nf.vertex[1] = tri[1];
            nf.vertex[2] = tri[2];
            nf.normal = face.normal;
            faces.Push(nf);
        }
    }
    // The originals still sit at the front; removing them leaves four faces for each old one, so
    // 12 become 48. finalPositions does not cover the new positions until CalcFinalGeometry runs.
    faces.Remove(0, faceCount);
}

}  // namespace Nox
