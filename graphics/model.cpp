/*
 * Builds, copies, merges and moves the indexed source data of a model. Corners enter through the
 * vertex builders, which also tie each one to a geometry vertex, and faces then refer to vertices
 * by index. Lists grow by appending, so an index handed out earlier stays good until something is
 * removed or cleared. Joints are made by name or by setting a pose or keyframe at an index. The
 * edits here leave the final geometry and mesh data as they were, so CalcFinalGeometry has to run
 * before a change shows.
 */
#include "graphics/model.h"

namespace Nox {

namespace {

// index + offset, keeping -1 (none) as it is.
int Raise(int index, int offset) { return index < 0 ? index : index + offset; }

}  // namespace

Transform Followed(const Transform& a, const Transform& b) {
    // The work is done on a copy, so neither argument changes and a result may be assigned back to
    // its own input, as ApplyArmatureTransform does. The order matters: swapping a and b gives a
    // different transform in general.
    Transform out = a;
    b.TransformTransform(out);
    return out;
}

// ---------------------------------------------------------------- copy

Model::Model(const Model& other) { CopyFrom(other); }

Model& Model::operator=(const Model& other) {
    // Without this test Clear would empty the source before it is read.
    if (this == &other) return *this;
    // CopyFrom pushes joints onto the list instead of replacing it, so old joints must be gone
    // first.
    Clear();
    CopyFrom(other);
    return *this;
}

void Model::CopyFrom(const Model& other) {
    transform = other.transform;
    name = other.name;
    meshData = other.meshData;
    positions = other.positions;
    normals = other.normals;
    uvs = other.uvs;
    diffuse = other.diffuse;
    weights = other.weights;
    skins = other.skins;
    vertices = other.vertices;
    faces = other.faces;
    geomIndex = other.geomIndex;
    geomVertices = other.geomVertices;
    finalPositions = other.finalPositions;
    finalNormals = other.finalNormals;
    // Joints are copied field by field because some of their state is derived: the two transforms
    // at the end are set afresh from the source's poses, and computed keeps its default.
    joints.EnsureCapacity(other.joints.Count());
    for (const Joint& src : other.joints) {
        joints.Push();
        Joint& j = joints.Last();
        j.name = src.name;
        j.invBindPose = src.invBindPose;
        j.scenePose = src.scenePose;
        j.parent = src.parent;
        j.keyframes = src.keyframes;
        // A copy starts in the scene pose, so recomputing it keeps its shape.
        j.animation = src.scenePose;
        // Keeps the rule that skin is the inverse bind pose followed by the current pose, here the
        // scene pose just stored in animation.
        j.skin = Followed(src.invBindPose, src.scenePose);
    }
}

void Model::Clear() {
    positions.RemoveAll();
    normals.RemoveAll();
    uvs.RemoveAll();
    diffuse.RemoveAll();
    joints.RemoveAll();
    weights.RemoveAll();
    skins.RemoveAll();
    vertices.RemoveAll();
    faces.RemoveAll();
    geomIndex.RemoveAll();
    geomVertices.RemoveAll();
    finalPositions.RemoveAll();
    finalNormals.RemoveAll();
    // Empties the triangles and vertices, but the bounds of the mesh data keep their last values.
    meshData.Clear();
    transform.SetIdentity();
    name.Clear();
}

// ---------------------------------------------------------------- vertices

void Model::AddGeomVertex(int vertex, const ModelVertex& v) {
    while (geomIndex.Count() <= vertex) geomIndex.Push(-1);
    // Taken before the push below, so it is the index the new geometry vertex is about to get.
    // Padding with -1 above lets a vertex be set even when earlier ones have no entry yet.
    geomIndex[vertex] = geomVertices.Count();
    geomVertices.Push(GeomVertex{v.pos, v.normal});
}

int Model::AddVertex(const ModelVertex& v) {
    // All four indices must match for reuse. The search is linear, so building n distinct vertices
    // takes about n * n / 2 comparisons; PushVertex avoids that.
    for (int i = 0; i < vertices.Count(); ++i)
        if (vertices[i] == v) return i;
    int index = vertices.Count();
    vertices.Push(v);
    // Uv and colour are ignored here. Corners (pos 0, uv 0, normal 0) and (pos 0, uv 1, normal 0)
    // become two vertices with one geometry vertex, so a uv seam still moves and shades as one
    // point.
    for (int g = 0; g < geomVertices.Count(); ++g) {
        if (geomVertices[g].pos == v.pos && geomVertices[g].normal == v.normal) {
            while (geomIndex.Count() <= index) geomIndex.Push(-1);
            geomIndex[index] = g;
            return index;
        }
    }
    AddGeomVertex(index, v);
    return index;
}

void Model::AddVertices(const Array<ModelVertex>& list) {
    // Repeats collapse, so an element's place in the list need not match its vertex index.
    for (const ModelVertex& v : list) AddVertex(v);
}

int Model::PushVertex(const ModelVertex& v) {
    int index = vertices.Count();
    vertices.Push(v);
    AddGeomVertex(index, v);
    return index;
}

void Model::PushVertices(const Array<ModelVertex>& list) {
    // No merging: element i becomes vertex i plus the old vertex count.
    for (const ModelVertex& v : list) PushVertex(v);
}

// ---------------------------------------------------------------- faces

void Model::AddFace(const int* idx, int n) {
    if (idx == nullptr || n < 3) return;
    // Corners 4, 5, 6, 7 give triangles (4, 5, 6) and (4, 6, 7). The fan covers the polygon
    // properly when it is convex, and the indices are not checked against the vertex list.
    for (int i = 0; i + 2 < n; ++i) {
        ModelFace f;
        f.vertex[0] = idx[0];
        f.vertex[1] = idx[i + 1];
        f.vertex[2] = idx[i + 2];
        faces.Push(f);
    }
}

void Model::AddFace(const Array<int>& vertexIndices) { AddFace(vertexIndices.data, vertexIndices.Count()); }

void Model::AddFace(const Array<ModelVertex>& corners) {
    // Tested before any AddVertex call, so a polygon that is too short leaves no stray vertices
    // behind.
    if (corners.Count() < 3) return;
    Array<int> idx(corners.Count(), 0);
    for (const ModelVertex& c : corners) idx.Push(AddVertex(c));
    AddFace(idx);
}

void Model::RemoveFace(int i) {
    if (i < 0 || i >= faces.Count()) return;
    // Later faces move down by one, so face indices held by a caller shift. The vertices of the
    // removed face stay.
    faces.Remove(i, 1);
}

// ---------------------------------------------------------------- joints and skins

void Model::AddJoint(const CString<wchar_t>& jointName) {
    // A known name adds nothing, so the joint count may not grow; GetJointIndex finds the joint's
    // index either way.
    if (GetJointIndex(jointName) >= 0) return;
    joints.Push();
    joints.Last().name = jointName;
}

void Model::SetJointInvBindPose(int joint, const Transform& t) {
    // The setter creates missing joints up to this index, nameless and without a parent, so poses
    // can arrive before names.
    if (joint < 0) return;
    while (joints.Count() <= joint) joints.Push();
    joints[joint].invBindPose = t;
}

void Model::SetJointScenePose(int joint, const Transform& t) {
    if (joint < 0) return;
    while (joints.Count() <= joint) joints.Push();
    joints[joint].scenePose = t;
}

void Model::SetJointParent(int joint, int parent) {
    // Unlike the pose setters this does not grow the list: the joint must exist already. The
    // parent is stored unchecked, so it may be added later.
    if (!IsValidJoint(joint)) return;
    joints[joint].parent = parent;
}

void Model::AddKeyFrame(int joint, float time, const Transform& t) {
    if (joint < 0) return;
    while (joints.Count() <= joint) joints.Push();
    // Keyframes are kept in call order and are not sorted by time.
    joints[joint].keyframes.Push(KeyFrame{t, time});
}

void Model::AddSkin(int pos, int joint, int weight) {
    if (pos < 0) return;
    // Padding happens before the joint and weight are checked, so a rejected influence still
    // leaves an empty skin at this position.
    while (skins.Count() <= pos) {
        skins.Push();  // zero: no influences
    }
    if (joint < 0 || weight < 0 || weight >= weights.Count()) return;
    ModelSkin& s = skins[pos];
    // The value is copied, so later changes to the weight list do not reach existing skins, and
    // AddModel need not shift any weight index.
    float w = weights[weight];
    if (s.count < 4) {
        if (s.count < 0) s.count = 0;
        s.joints[s.count] = joint;
        s.weights[s.count] = w;
        ++s.count;
        return;
    }
    // Full: replace the influence that w exceeds by the least.
    int best = -1;
    // Larger than any difference between weights in the usual 0 to 1 range, so the first positive
    // one is taken. With 0.1, 0.2, 0.3, 0.4 held and w = 0.25, the differences are 0.15, 0.05,
    // -0.05, -0.15 and slot 1 is replaced.
    float bestDiff = 1000.0f;
    for (int k = 0; k < 4; ++k) {
        float d = w - s.weights[k];
        if (d > 0.0f && d < bestDiff) {
            best = k;
            bestDiff = d;
        }
    }
    // No held weight is smaller than w, so the new influence is dropped.
    if (best < 0) return;
    s.joints[best] = joint;
    s.weights[best] = w;
}

int Model::GetJointIndex(const CString<wchar_t>& jointName) const {
    for (int i = 0; i < joints.Count(); ++i)
        if (joints[i].name == jointName) return i;
    // Names can repeat after AddModel; the first match wins.
    return -1;
}

// ---------------------------------------------------------------- whole model

void Model::AddModel(const Model& src) {
    if (this == &src) {
        // The loops below read src while pushing onto this model, so appending a model to itself
        // needs a separate source.
        Model copy(src);
        AddModel(copy);
        return;
    }
    // Every base is taken before anything is appended; read later, it would include src's own
    // elements and shift the indices too far.
    const int posBase = positions.Count();
    const int normalBase = normals.Count();
    const int uvBase = uvs.Count();
    const int colorBase = diffuse.Count();
    const int jointBase = joints.Count();
    const int vertexBase = vertices.Count();
    const int geomBase = geomVertices.Count();

    positions.Push(src.positions);
    normals.Push(src.normals);
    uvs.Push(src.uvs);
    diffuse.Push(src.diffuse);
    for (const Joint& sj : src.joints) {
        joints.Push();
        Joint& j = joints.Last();
        j.name = sj.name;
        j.invBindPose = sj.invBindPose;
        j.scenePose = sj.scenePose;
        j.keyframes = sj.keyframes;
        // With 3 joints here, a parent of 1 becomes 4, while a root keeps -1 and stays a root.
        j.parent = Raise(sj.parent, jointBase);
    }
    weights.Push(src.weights);
    // Skins are indexed by position: pad ours so the appended ones line up.
    if (!src.skins.IsEmpty())
        while (skins.Count() < posBase) skins.Push();
    for (const ModelSkin& ss : src.skins) {
        ModelSkin s = ss;
        for (int k = 0; k < s.count && k < 4; ++k) s.joints[k] = Raise(s.joints[k], jointBase);
        skins.Push(s);
    }
    for (const ModelVertex& sv : src.vertices)
        vertices.Push(ModelVertex(Raise(sv.pos, posBase), Raise(sv.uv, uvBase), Raise(sv.normal, normalBase),
                                  Raise(sv.diffuse, colorBase)));
    // Keep the geometry index in step with the vertices it describes.
    while (geomIndex.Count() < vertexBase) geomIndex.Push(-1);
    for (int g : src.geomIndex) geomIndex.Push(Raise(g, geomBase));
    finalPositions.Push(src.finalPositions);
    finalNormals.Push(src.finalNormals);
    for (const GeomVertex& sg : src.geomVertices)
        geomVertices.Push(GeomVertex{Raise(sg.pos, posBase), Raise(sg.normal, normalBase)});
    for (const ModelFace& sf : src.faces) {
        ModelFace f = sf;
        for (int k = 0; k < 3; ++k) f.vertex[k] = Raise(f.vertex[k], vertexBase);
        faces.Push(f);
    }
}

void Model::ApplyVertexTransform(const Transform& t) {
    // Changes the source positions and normals alone: joint poses stay, and normals are not
    // renormalised.
    for (Vector3& p : positions) t.TransformPos(p);
    for (Vector3& n : normals) t.TransformVec(n);
}

void Model::ApplyScale(float s) {
    // Normals are left alone since a uniform positive scale does not turn them. Joint poses are
    // not scaled.
    for (Vector3& p : positions) p *= s;
}

void Model::ApplyArmatureTransform(const Transform& t) {
    // Children hold poses relative to their parents, so moving the roots carries the whole
    // hierarchy; applying t to children too would count it more than once.
    for (Joint& j : joints)
        if (j.parent < 0) j.scenePose = Followed(j.scenePose, t);
}

}  // namespace Nox
