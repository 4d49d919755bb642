// The binary model file ("qem"): a raw little-endian dump of a model's name,
// transform, source lists, joints, skins, vertices, faces and final geometry.
// It has no header, so the reader checks what it can: every count against
// the bytes left and every index against its list.
#include <cstdint>
#include <cstring>

#include "foundation/io_stream.h"
#include "graphics/model.h"

namespace Nox {

namespace {

// ---------------------------------------------------------------- writing

class Writer {
public:
    // The whole file is gathered here first, so Serialize hands the stream a single block.
    Array<unsigned char> bytes;

    void U32(uint32_t v) {
        // Shifting fixes the byte order on any machine: 0x12345678 is stored as 78 56 34 12.
        for (int i = 0; i < 4; ++i) bytes.Push(static_cast<unsigned char>(v >> (8 * i)));
    }
    // An index of -1 becomes FF FF FF FF, which Reader::I32 turns back into -1.
    void I32(int v) { U32(static_cast<uint32_t>(v)); }
    void F32(float f) {
        uint32_t v;
        // Copies the bit pattern, so the value comes back exactly, without rounding.
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void Count(int n) { U32(static_cast<uint32_t>(n < 0 ? 0 : n)); }
    void Text(const CString<wchar_t>& s) {
        // Counts 16-bit units, not bytes, and no terminator follows: a name of 3 units takes 4 + 6
        // = 10 bytes.
        Count(s.GetLength());
        for (int i = 0; i < s.GetLength(); ++i) {
            uint32_t u = static_cast<uint32_t>(s[i]) & 0xFFFFu;  // one UTF-16 unit, cut
            bytes.Push(static_cast<unsigned char>(u));
            bytes.Push(static_cast<unsigned char>(u >> 8));
        }
    }
    void Matrix(const Transform& t) {
        // 16 floats make the 64 bytes that Deserialize fetches for each matrix.
        for (int i = 0; i < 16; ++i) F32(t.m[i]);
    }
    void Vec(const Vector3& v) {
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }
};

// ---------------------------------------------------------------- reading

class Reader {
public:
    explicit Reader(IIOStream& s) : stream(s), total(0), ok(true) {
        // The limit runs from the current position, so a model may start in the middle of a
        // stream.
        int size = s.GetSize(), offset = s.GetOffset();
        remaining = size > offset ? size - offset : 0;
    }

    // n elements of elementSize bytes can still follow.
    bool Fits(uint32_t n, int elementSize) {
        if (!ok) return false;
        // Multiplied in 64 bits so that a huge count cannot wrap: 0x40000000 elements of 4 bytes
        // would come to 0 in 32 bits. Passing also means the product fits an int, which the casts
        // in Fetch rely on. Nothing is consumed here.
        if (uint64_t(n) * uint64_t(elementSize) > uint64_t(remaining)) return Fail();
        return true;
    }

    // Reads n elements of elementSize bytes into the buffer; false (and the
    // reader failed) when they cannot all be there.
    bool Fetch(uint32_t n, int elementSize) {
        // Failure sticks: after the first one no further read touches the stream.
        if (!ok) return false;
        if (!Fits(n, elementSize)) return false;
        uint64_t want = uint64_t(n) * uint64_t(elementSize);
        // Each fetch replaces the previous block, so its values must be decoded before the next
        // Fetch, Count or Text.
        buffer.RemoveAll();
        // An empty list is a success and needs no read.
        if (want == 0) {
            cursor = 0;
            return true;
        }
        buffer.Push(0, int(want));
        int got = stream.Read(buffer.data, int(want));
        if (got > 0) total += got;
        // The stream can deliver less than its size promised, so a short read is a failure too.
        if (got != int(want)) return Fail();
        remaining -= got;
        cursor = 0;
        return true;
    }

    bool Count(uint32_t& n) {
        // Goes through Fetch and so overwrites the buffer. Read a count first, then fetch the
        // elements it announces.
        if (!Fetch(1, 4)) return false;
        n = U32();
        return true;
    }

    uint32_t U32() {
        // There is no bounds check here: the caller must have fetched at least the bytes it
        // decodes.
        const unsigned char* p = buffer.data + cursor;
        cursor += 4;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    int I32() { return static_cast<int32_t>(U32()); }
    float F32() {
        uint32_t v = U32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    Vector3 Vec() {
        // x and y are read in separate declarations because C++ leaves the evaluation order of
        // function arguments open; three F32 calls in one argument list could swap the components.
        // The uv and vertex loops in Deserialize do the same.
        float x = F32(), y = F32();
        return Vector3(x, y, F32());
    }
    void Matrix(Transform& t) {
        for (int i = 0; i < 16; ++i) t.m[i] = F32();
    }

    bool Text(CString<wchar_t>& s) {
        uint32_t n;
        // The text is fetched before the string is resized, so a false length cannot cause a large
        // allocation.
        if (!Count(n) || !Fetch(n, 2)) return false;
        s.SetLength(int(n));
        for (uint32_t i = 0; i < n; ++i) {
            // Indexes the buffer directly and leaves the cursor at 0; the next Fetch resets it
            // anyway.
            uint32_t u = uint32_t(buffer[int(2 * i)]) | uint32_t(buffer[int(2 * i + 1)]) << 8;
            s[int(i)] = static_cast<wchar_t>(u);  // widened without sign
        }
        return true;
    }

    bool Fail() {
        // Returns false as well, so a check can fail and leave in one statement.
        ok = false;
        return false;
    }

    IIOStream& stream;
    Array<unsigned char> buffer;
    int cursor = 0;
    // Bytes that may still be read; each count is held against it before memory is reserved.
    int remaining;
    int total;
    bool ok;
};

// Accepts -1 as none: with 5 elements, -1 to 4 pass.
bool InList(int index, int count) { return index >= -1 && index < count; }

// Every index must name an element of its list (or be -1 where none is
// allowed), so nothing later reads past a list.
bool IndicesFit(const Model& m) {
    const int joints = m.joints.Count();
    for (const Model::Joint& j : m.joints)
        if (!InList(j.parent, joints)) return false;
    for (const ModelSkin& s : m.skins) {
        // The count is checked before it bounds the loop over the four slots. Slots past it are
        // unused and not examined, while a used slot must name a real joint, so -1 is refused
        // there.
        if (s.count < 0 || s.count > 4) return false;
        for (int k = 0; k < s.count; ++k)
            if (s.joints[k] < 0 || s.joints[k] >= joints) return false;
    }
    for (const ModelVertex& v : m.vertices) {
        if (!InList(v.pos, m.positions.Count()) || !InList(v.uv, m.uvs.Count()) ||
            !InList(v.normal, m.normals.Count()) || !InList(v.diffuse, m.diffuse.Count()))
            return false;
    }
    for (int g : m.geomIndex)
        if (!InList(g, m.geomVertices.Count())) return false;
    for (const Model::GeomVertex& g : m.geomVertices)
        if (!InList(g.pos, m.positions.Count()) || !InList(g.normal, m.normals.Count())) return false;
    // A face corner has no "none" value, so -1 fails here, unlike in the vertex indices above.
    for (const ModelFace& f : m.faces)
        for (int v : f.vertex)
            if (v < 0 || v >= m.vertices.Count()) return false;
    return true;
}

}  // namespace

int Model::Serialize(IIOStream& stream) const {
    // The order of the writes is the format: Deserialize reads the same fields in the same order,
    // so a change to one needs the same change in the other.
    Writer w;
    w.Text(name);
    w.Matrix(transform);
    w.Count(positions.Count());
    for (const Vector3& p : positions) w.Vec(p);
    w.Count(normals.Count());
    for (const Vector3& n : normals) w.Vec(n);
    w.Count(uvs.Count());
    for (const Vector2& uv : uvs) {
        w.F32(uv.x);
        w.F32(uv.y);
    }
    w.Count(diffuse.Count());
    for (unsigned c : diffuse) w.U32(c);
    w.Count(joints.Count());
    // The animation and skin transforms are not stored, nor is the mesh data.
    for (const Joint& j : joints) {
        w.Text(j.name);
        w.Matrix(j.invBindPose);
        w.Matrix(j.scenePose);
        w.I32(j.parent);
        w.Count(j.keyframes.Count());
        for (const KeyFrame& k : j.keyframes) {
            w.Matrix(k.transform);
            w.F32(k.time);
        }
    }
    w.Count(weights.Count());
    for (float f : weights) w.F32(f);
    w.Count(skins.Count());
    for (const ModelSkin& s : skins) {
        w.I32(s.count);
        // All four slots are written whatever the count, which keeps every skin at 4 + 16 + 16 =
        // 36 bytes and lets the reader fetch the list as one block.
        for (int k = 0; k < 4; ++k) w.I32(s.joints[k]);
        for (int k = 0; k < 4; ++k) w.F32(s.weights[k]);
    }
    w.Count(vertices.Count());
    for (const ModelVertex& v : vertices) {
        w.I32(v.pos);
        w.I32(v.uv);
        w.I32(v.normal);
        w.I32(v.diffuse);
    }
    w.Count(geomIndex.Count());
    for (int g : geomIndex) w.I32(g);
    w.Count(geomVertices.Count());
    for (const GeomVertex& g : geomVertices) {
        w.I32(g.pos);
        w.I32(g.normal);
    }
    w.Count(finalPositions.Count());
    for (const Vector3& p : finalPositions) w.Vec(p);
    w.Count(finalNormals.Count());
    for (const Vector3& n : finalNormals) w.Vec(n);
    w.Count(faces.Count());
    for (const ModelFace& f : faces) {
        // The normal comes before the indices: 12 + 12 = 24 bytes for a face.
        w.Vec(f.normal);
        for (int k = 0; k < 3; ++k) w.I32(f.vertex[k]);
    }
    if (w.bytes.IsEmpty()) return 0;
    // A short write shows up as a result below the full size; an error value becomes 0.
    int written = stream.Write(w.bytes.data, w.bytes.Count());
    return written > 0 ? written : 0;
}

int Model::Deserialize(IIOStream& stream) {
    // The loops below append, so the lists must start empty. The old model is gone even if reading
    // then fails.
    Clear();
    Reader r(stream);
    uint32_t n = 0;

    // The result can be ignored: a failure is remembered in r.ok, every later fetch then refuses,
    // and the test at the end catches it.
    r.Text(name);
    if (r.Fetch(1, 64)) r.Matrix(transform);
    // The pattern for the plain lists: read the count, fetch all elements at once, then decode.
    // Nothing is pushed unless the full block arrived.
    if (r.Count(n) && r.Fetch(n, 12))
        for (uint32_t i = 0; i < n; ++i) positions.Push(r.Vec());
    if (r.Count(n) && r.Fetch(n, 12))
        for (uint32_t i = 0; i < n; ++i) normals.Push(r.Vec());
    if (r.Count(n) && r.Fetch(n, 8)) {
        for (uint32_t i = 0; i < n; ++i) {
            float u = r.F32();
            uvs.Push(Vector2(u, r.F32()));
        }
    }
    if (r.Count(n) && r.Fetch(n, 4))
        for (uint32_t i = 0; i < n; ++i) diffuse.Push(r.U32());
    // Kept apart from n, which the loop reuses for the keyframe counts.
    uint32_t jointCount = 0;
    // A joint takes at least 4 + 64 + 64 + 4 + 4 bytes.
    if (r.Count(jointCount) && r.Fits(jointCount, 140)) {
        // Joints vary in length, so they are tested with Fits and fetched piece by piece. The
        // minimum size caps this reservation: with 1400 bytes left, a count above 10 is refused.
        joints.EnsureCapacity(int(jointCount));
        for (uint32_t j = 0; j < jointCount && r.ok; ++j) {
            joints.Push();
            Joint& joint = joints.Last();
            r.Text(joint.name);
            // Both matrices and the parent index, 132 bytes, come as one block once the name has
            // been decoded.
            if (!r.Fetch(1, 64 + 64 + 4)) break;
            r.Matrix(joint.invBindPose);
            r.Matrix(joint.scenePose);
            joint.parent = r.I32();
            // A keyframe is a matrix and a time, 64 + 4 = 68 bytes. A count of 0 succeeds and
            // leaves the list empty.
            if (r.Count(n) && r.Fetch(n, 68)) {
                joint.keyframes.EnsureCapacity(int(n));
                for (uint32_t k = 0; k < n; ++k) {
                    KeyFrame key;
                    r.Matrix(key.transform);
                    key.time = r.F32();
                    joint.keyframes.Push(key);
                }
            }
        }
    }
    if (r.Count(n) && r.Fetch(n, 4))
        for (uint32_t i = 0; i < n; ++i) weights.Push(r.F32());
    if (r.Count(n) && r.Fetch(n, 36)) {
        for (uint32_t i = 0; i < n; ++i) {
            ModelSkin s;
            s.count = r.I32();
            for (int k = 0; k < 4; ++k) s.joints[k] = r.I32();
            for (int k = 0; k < 4; ++k) s.weights[k] = r.F32();
            skins.Push(s);
        }
    }
    if (r.Count(n) && r.Fetch(n, 16)) {
        for (uint32_t i = 0; i < n; ++i) {
            // Separate declarators run in order, so the file order pos, uv, normal, colour is
            // kept.
            int p = r.I32(), t = r.I32(), nn = r.I32();
            vertices.Push(ModelVertex(p, t, nn, r.I32()));
        }
    }
    if (r.Count(n) && r.Fetch(n, 4))
        for (uint32_t i = 0; i < n; ++i) geomIndex.Push(r.I32());
    if (r.Count(n) && r.Fetch(n, 8)) {
        for (uint32_t i = 0; i < n; ++i) {
            int p = r.I32();
            geomVertices.Push(GeomVertex{p, r.I32()});
        }
    }
    if (r.Count(n) && r.Fetch(n, 12))
        for (uint32_t i = 0; i < n; ++i) finalPositions.Push(r.Vec());
    if (r.Count(n) && r.Fetch(n, 12))
        for (uint32_t i = 0; i < n; ++i) finalNormals.Push(r.Vec());
    if (r.Count(n) && r.Fetch(n, 24)) {
        for (uint32_t i = 0; i < n; ++i) {
            ModelFace f;
            f.normal = r.Vec();
            for (int k = 0; k < 3; ++k) f.vertex[k] = r.I32();
            faces.Push(f);
        }
    }

    // Indices are checked once everything is loaded, because joints may name later parents and
    // geometry indices refer to a list that follows them. On failure the model is emptied, but the
    // stream is not moved back.
    if (!r.ok || !IndicesFit(*this)) {
        Clear();
        return 0;
    }
    // Must follow the index check, since the mesh data is built from the lists just read.
    CalcMeshData();
    // Counts this model's bytes alone, not the stream's size.
    return r.total;
}

}  // namespace Nox
