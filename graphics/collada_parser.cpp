/*
 * Turns COLLADA text into Nox models, one entry in meshes per geometry. Both Parse methods go
 * through ReadDocument, which reads geometries, then controllers, then scenes, because the later
 * stages look up what the earlier ones stored: a controller finds its mesh by id, and an armature
 * node finds its joint by id. currentModel is the shared target of the source, polygon, skin and
 * armature readers, while inputs holds the semantics and offsets of the element being read. An
 * index outside its list sets failed, which ends the reading and makes Parse drop the meshes.
 */
#include "graphics/collada_parser.h"

#include "foundation/string_functions.h"

namespace {

const wchar_t kBlanks[] = L" \t\r\n";
// Factor from the degrees of a rotate element to the radians Rotate is given: 90 becomes about
// 1.5708.
const float kDegrees = 3.14159265358979f / 180.0f;

bool Is(const XMLNode* node, const wchar_t* name) { return node->GetName() == name; }

// Looks at direct children only and returns the first match, so a second element of the same name
// is not seen.
const XMLNode* Child(const XMLNode* node, const wchar_t* name) {
    for (int i = 0; i < node->GetSubNodeCount(); ++i)
        if (Is(node->GetSubNodeAt(i), name)) return node->GetSubNodeAt(i);
    return nullptr;
}

// An absent attribute matches no value.
bool AttrIs(const XMLNode* node, const wchar_t* attr, const wchar_t* value) {
    const wchar_t* v = node->GetParamValue(attr);
    return v != nullptr && std::wcscmp(v, value) == 0;
}

// "#id" without its first character; an empty text for none.
const wchar_t* RefId(const wchar_t* ref) { return ref != nullptr && ref[0] != 0 ? ref + 1 : L""; }

// Fewer than 16 values leave the default transform, so a short or missing matrix text is never
// read past its end; values after the sixteenth are ignored.
Nox::Transform ColumnMajor(const Nox::Array<float>& v) {
    Nox::Transform t;
    if (v.Count() >= 16) t.SetColumnMajorMatrix(v.data);
    return t;
}

}  // namespace

ColladaParser::ColladaParser() : inputs(8, 0), currentModel(nullptr), failed(false) {}

// ---------------------------------------------------------------- helpers

void ColladaParser::ParseValues(const wchar_t* text, Nox::Array<int>& out) {
    // A null text adds nothing. Values are appended and out is not cleared, so callers that want
    // one list alone pass a fresh array.
    if (text == nullptr) return;
    CStringTokenizer tok(text, kBlanks);
    while (tok.FindToken()) out.Push(Nox::wtoi(tok.CopyToken().c_str()));
}

void ColladaParser::ParseValues(const wchar_t* text, Nox::Array<float>& out) {
    if (text == nullptr) return;
    CStringTokenizer tok(text, kBlanks);
    while (tok.FindToken()) out.Push(float(Nox::wtof(tok.CopyToken().c_str())));
}

int ColladaParser::GetSemantic(const wchar_t* name) {
    // The order must follow enum Semantic from 1 on, because the result is the index plus one:
    // NORMAL at index 2 gives SEMANTIC_NORMAL, 3.
    static const wchar_t* const kNames[] = {L"POSITION", L"VERTEX", L"NORMAL", L"TEXCOORD",
                                            L"JOINT", L"WEIGHT", L"INV_BIND_MATRIX"};
    if (name == nullptr) return SEMANTIC_UNKNOWN;
    for (int i = 0; i < 7; ++i)
        if (std::wcscmp(name, kNames[i]) == 0) return i + 1;
    return SEMANTIC_UNKNOWN;
}

const XMLNode* ColladaParser::FindParamId(const XMLNode* element, const wchar_t* ref) {
    if (element == nullptr || ref == nullptr || ref[0] == 0) return nullptr;
    // References are resolved among siblings only: an input in a polylist finds the sources and
    // the vertices element that share its parent, not ids elsewhere in the document.
    const XMLNode* parent = element->GetParentNode();
    if (parent == nullptr) return nullptr;
    const wchar_t* id = RefId(ref);
    for (int i = 0; i < parent->GetSubNodeCount(); ++i)
        if (AttrIs(parent->GetSubNodeAt(i), L"id", id)) return parent->GetSubNodeAt(i);
    return nullptr;
}

// The pointer leads into the meshes array, so use it only while no mesh is being added or removed.
ColladaParser::Mesh* ColladaParser::FindMesh(const wchar_t* ref) {
    const wchar_t* id = RefId(ref);
    for (Mesh& m : meshes)
        if (m.id == id) return &m;
    return nullptr;
}

// The first input with the semantic wins: with two TEXCOORD inputs, corners take their index from
// the first. -1 means there is no such input, or that it carries no offset attribute.
int ColladaParser::OffsetOf(int semantic) const {
    for (const Input& in : inputs)
        if (in.semantic == semantic) return in.offset;
    return -1;
}

// ---------------------------------------------------------------- sources

void ColladaParser::ReadSource(const XMLNode* source, int semantic, int depth) {
    // A vertices element leads on to its sources; a loop of references ends.
    if (source == nullptr || currentModel == nullptr || depth > 4) return;
    Nox::Model& m = *currentModel;
    Nox::Array<float> numbers;
    Nox::Array<const wchar_t*> names;
    CString<wchar_t> nameText;
    int stride = 0;
    // The children are gathered first and used after the loop, since the semantic and stride that
    // give the numbers their meaning apply to the element as a whole.
    for (int i = 0; i < source->GetSubNodeCount(); ++i) {
        const XMLNode* c = source->GetSubNodeAt(i);
        if (Is(c, L"input")) {
            const wchar_t* s = c->GetParamValue(L"semantic");
            // The nested input brings its own semantic: a polylist's VERTEX input leads to a
            // vertices element, whose POSITION input then adds the positions. depth + 1 counts the
            // steps, so the sixth nested call returns at once.
            ReadSource(FindParamId(source, c->GetParamValue(L"source")), GetSemantic(s), depth + 1);
        } else if (Is(c, L"float_array")) {
            ParseValues(c->GetValue().c_str(), numbers);
        } else if (Is(c, L"Name_array")) {
            nameText = c->GetValue();
        } else if (Is(c, L"technique_common")) {
            const XMLNode* accessor = Child(c, L"accessor");
            const wchar_t* s = accessor ? accessor->GetParamValue(L"stride") : nullptr;
            stride = s ? Nox::wtoi(s) : 0;
        }
    }
    // An element without an accessor stride, such as a vertices element, ends here; its inputs
    // were already read by the recursion above. The test also keeps the division below from
    // dividing by zero.
    if (stride <= 0) return;
    // Only full groups count: 12 numbers with stride 3 make 4 groups, and 13 numbers still make 4.
    const int groups = numbers.Count() / stride;
    switch (semantic) {
        case SEMANTIC_POSITION:
        case SEMANTIC_NORMAL:
            for (int g = 0; g < groups; ++g) {
                Vector3 v;
                // At most three components are taken; with a stride of 4 the fourth number of each
                // group is skipped.
                for (int k = 0; k < 3 && k < stride; ++k) v[k] = numbers[g * stride + k];
                if (semantic == SEMANTIC_POSITION) m.AddPos(v);
                else m.AddNormal(v);
            }
            break;
        case SEMANTIC_TEXCOORD:
            for (int g = 0; g < groups; ++g) {
                float u = numbers[g * stride];
                // The vertical texture coordinate is turned over, so 0.25 in the file is stored as
                // 0.75. With a stride of 1 there is no second number, and 0 is used.
                float v = stride >= 2 ? 1.0f - numbers[g * stride + 1] : 0.0f;
                m.AddUV(Vector2(u, v));
            }
            break;
        case SEMANTIC_JOINT: {
            CStringTokenizer tok(nameText.c_str(), kBlanks);
            // One name per group, the first. Joints are added in file order, and this order is
            // what the joint indices and the inverse bind matrices refer to.
            for (int k = 0; tok.FindToken(); ++k)
                if (k % stride == 0) m.AddJoint(tok.CopyToken());
            break;
        }
        case SEMANTIC_WEIGHT:
            for (int k = 0; k < numbers.Count(); k += stride) m.AddWeight(numbers[k]);
            break;
        case SEMANTIC_INV_BIND_MATRIX:
            for (int g = 0; g < groups; ++g) {
                // Sixteen floats are read from the group's start whatever the stride, so a stride
                // below 16 could run past the end in the last groups without this test.
                if (g * stride + 16 > numbers.Count()) break;
                Nox::Transform t;
                // Group g is the inverse bind matrix of joint g.
                t.SetColumnMajorMatrix(numbers.data + g * stride);
                m.SetJointInvBindPose(g, t);
            }
            break;
        default: break;
    }
}

void ColladaParser::ReadInputs(const XMLNode* element) {
    // inputs describes one element at a time; offsets left from the previous element would distort
    // the stride computed by the callers.
    inputs.RemoveAll();
    for (int i = 0; i < element->GetSubNodeCount(); ++i) {
        const XMLNode* c = element->GetSubNodeAt(i);
        if (!Is(c, L"input")) continue;
        const XMLNode* source = FindParamId(element, c->GetParamValue(L"source"));
        // An input whose source cannot be found is left out of inputs too, so OffsetOf reports its
        // semantic as absent.
        if (source == nullptr) continue;
        int semantic = GetSemantic(c->GetParamValue(L"semantic"));
        ReadSource(source, semantic, 0);
        const wchar_t* offset = c->GetParamValue(L"offset");
        // The inputs of a joints element have no index list and may lack an offset; -1 keeps them
        // from adding to a stride.
        inputs.Push(Input{semantic, offset ? Nox::wtoi(offset) : -1});
    }
}

// ---------------------------------------------------------------- geometry

void ColladaParser::ReadPolygons(const XMLNode* polygons) {
    Nox::Model& m = *currentModel;
    // Must come before the corners are read: it loads the positions, normals and UVs whose counts
    // bound the index checks below.
    ReadInputs(polygons);
    Nox::Array<int> counts, p;
    const XMLNode* vcount = Child(polygons, L"vcount");
    const XMLNode* pNode = Child(polygons, L"p");
    if (vcount) ParseValues(vcount->GetValue().c_str(), counts);
    if (pNode) ParseValues(pNode->GetValue().c_str(), p);

    // Each corner has one index per offset, so the group size is the highest offset plus one:
    // offsets 0, 1 and 2 give 3. Inputs may share an offset.
    int stride = 0;
    for (const Input& in : inputs)
        if (in.offset + 1 > stride) stride = in.offset + 1;
    const int posOffset = OffsetOf(SEMANTIC_VERTEX);
    const int normalOffset = OffsetOf(SEMANTIC_NORMAL);
    const int uvOffset = OffsetOf(SEMANTIC_TEXCOORD);
    // Normals or UVs reached through the vertices element have no offset of their own. When there
    // are as many as positions, they are taken to run parallel to them and use the position index.
    const bool normalsLikePositions = normalOffset < 0 && m.GetNormalCount() == m.GetPosCount();
    const bool uvsLikePositions = uvOffset < 0 && m.GetUVCount() == m.GetPosCount();
    int polygonCount = counts.Count();
    // Without vcount each polygon is a triangle: 18 indices with stride 3 make 6 corners, hence 2
    // triangles.
    if (!vcount && stride > 0) polygonCount = p.Count() / stride / 3;

    Nox::Array<Nox::ModelVertex> corners(8, 0);
    int at = 0;  // first index of the polygon's groups
    for (int poly = 0; poly < polygonCount; ++poly) {
        int n = vcount ? counts[poly] : 3;
        if (n <= 0) continue;
        // Checked before g is formed, so a vcount that asks for more than p holds fails the
        // document instead of reading past the array.
        if (stride <= 0 || at + n * stride > p.Count()) {
            failed = true;
            return;
        }
        corners.RemoveAll();
        // Groups A B C become corners C B A, which turns the winding of the face round.
        for (int k = n - 1; k >= 0; --k) {  // reversed: the first group is the last corner
            const int* g = p.data + at + k * stride;
            Nox::ModelVertex v;
            v.pos = posOffset >= 0 ? g[posOffset] : -1;
            v.normal = normalOffset >= 0 ? g[normalOffset] : (normalsLikePositions ? v.pos : -1);
            v.uv = uvOffset >= 0 ? g[uvOffset] : (uvsLikePositions ? v.pos : -1);
            // -1 passes as "no such index"; anything lower, or at or past the count, fails the
            // whole document.
            if (v.pos < -1 || v.pos >= m.GetPosCount() || v.normal < -1 || v.normal >= m.GetNormalCount() ||
                v.uv < -1 || v.uv >= m.GetUVCount()) {
                failed = true;
                return;
            }
            corners.Push(v);
        }
        m.AddFace(corners);
        // With stride 3 and counts 4 and 3, the first polygon uses indices 0 to 11 and the second
        // starts at 12.
        at += n * stride;
    }
}

void ColladaParser::ReadGeometry(const XMLNode* geometry) {
    meshes.Push();
    Mesh& mesh = meshes.Last();
    mesh.id = geometry->GetParamValue(L"id");
    mesh.name = geometry->GetParamValue(L"name");
    mesh.model.SetName(mesh.name);
    // Set again for every geometry, since it points into the meshes array that the Push above has
    // just extended.
    currentModel = &mesh.model;
    const XMLNode* body = Child(geometry, L"mesh");
    // A geometry without a mesh element still keeps its entry, with no faces, and counts in the
    // result of the array form of Parse.
    if (body == nullptr) return;
    for (int i = 0; i < body->GetSubNodeCount() && !failed; ++i) {
        const XMLNode* c = body->GetSubNodeAt(i);
        if (!Is(c, L"polylist") && !Is(c, L"triangles")) continue;
        ReadPolygons(c);
        mesh.model.RemoveRedundancies();
        mesh.model.CalcFinalGeometry();
        mesh.model.CalculateFaceNormals();
    }
}

// ---------------------------------------------------------------- skins

void ColladaParser::ReadController(const XMLNode* controller) {
    const XMLNode* skin = Child(controller, L"skin");
    Mesh* mesh = skin ? FindMesh(skin->GetParamValue(L"source")) : nullptr;
    // Stays set after the return: the armature is later read into the mesh of the last controller.
    // A skin whose source is unknown leaves it null, and then no armature is read unless another
    // controller follows.
    currentModel = mesh ? &mesh->model : nullptr;
    if (currentModel == nullptr) return;
    Nox::Model& m = *currentModel;

    const XMLNode* joints = Child(skin, L"joints");
    // Comes before the weights because it supplies the joints and their inverse bind matrices; the
    // next ReadInputs then replaces inputs with those of vertex_weights.
    if (joints) ReadInputs(joints);
    const XMLNode* weights = Child(skin, L"vertex_weights");
    if (weights == nullptr) return;
    ReadInputs(weights);
    Nox::Array<int> counts, v;
    const XMLNode* vcount = Child(weights, L"vcount");
    const XMLNode* vNode = Child(weights, L"v");
    if (vcount) ParseValues(vcount->GetValue().c_str(), counts);
    if (vNode) ParseValues(vNode->GetValue().c_str(), v);
    int stride = 0;
    for (const Input& in : inputs)
        if (in.offset + 1 > stride) stride = in.offset + 1;
    const int jointOffset = OffsetOf(SEMANTIC_JOINT);
    const int weightOffset = OffsetOf(SEMANTIC_WEIGHT);
    if (jointOffset >= 0 && weightOffset >= 0) {
        int k = 0;
        for (int i = 0; i < counts.Count(); ++i) {
            // k runs on across vertices, as v is one flat list. With stride 2, counts "2 1" and v
            // "0 0 1 1 0 2", vertex 0 gets joints 0 and 1 with weights 0 and 1, and vertex 1 gets
            // joint 0 with weight 2.
            for (int n = 0; n < counts[i]; ++n, k += stride) {
                if (k + stride > v.Count()) {
                    failed = true;
                    return;
                }
                int joint = v[k + jointOffset], weight = v[k + weightOffset];
                // -1 is the bind shape: no joint, which AddSkin skips.
                if (joint < -1 || joint >= m.GetJointCount() || weight < 0 || weight >= m.weights.Count()) {
                    failed = true;
                    return;
                }
                m.AddSkin(i, joint, weight);
            }
        }
    }
    m.NormalizeSkinWeights();
}

// ---------------------------------------------------------------- scene

void ColladaParser::ReadArmatureNode(const XMLNode* node) {
    Nox::Model& m = *currentModel;
    const wchar_t* id = node->GetParamValue(L"id");
    // -1 for a node that is no joint of the skin, as the armature's own node may be. Its joint
    // children then get -1 as their parent.
    const int j = id ? m.GetJointIndex(CString<wchar_t>(id)) : -1;
    Nox::Transform nodeMatrix;
    bool haveNodeMatrix = false;
    for (int i = 0; i < node->GetSubNodeCount(); ++i) {
        const XMLNode* c = node->GetSubNodeAt(i);
        if (Is(c, L"matrix")) {
            Nox::Array<float> v;
            ParseValues(c->GetValue().c_str(), v);
            if (AttrIs(node, L"type", L"JOINT")) {
                if (j >= 0) m.SetJointScenePose(j, ColumnMajor(v));
            } else if (AttrIs(node, L"type", L"NODE")) {
                nodeMatrix = ColumnMajor(v);
                haveNodeMatrix = true;
            }
        } else if (Is(c, L"node")) {
            const wchar_t* childId = c->GetParamValue(L"id");
            int cj = childId ? m.GetJointIndex(CString<wchar_t>(childId)) : -1;
            if (cj >= 0) m.SetJointParent(cj, j);
            ReadArmatureNode(c);
        }
    }
    // A node of type NODE whose id names a joint sets that joint's animation transform, combining
    // the scene pose stored so far with the node's matrix.
    if (haveNodeMatrix && j >= 0) m.SetJointAnimation(j, Nox::Followed(m.GetJointScenePose(j), nodeMatrix));
}

void ColladaParser::ReadSceneNode(const XMLNode* node) {
    // The placing elements work on t in document order, and a matrix replaces whatever came before
    // it. Missing numbers are filled with 0 for translate and rotate and with 1 for scale, so a
    // short scale does not flatten the model.
    Nox::Transform t;
    Mesh* selected = nullptr;
    for (int i = 0; i < node->GetSubNodeCount(); ++i) {
        const XMLNode* c = node->GetSubNodeAt(i);
        Nox::Array<float> v;
        if (Is(c, L"matrix")) {
            ParseValues(c->GetValue().c_str(), v);
            t = ColumnMajor(v);
        } else if (Is(c, L"translate")) {
            ParseValues(c->GetValue().c_str(), v);
            while (v.Count() < 3) v.Push(0.0f);
            t.SetPos(t.GetPos() + Vector3(v[0], v[1], v[2]));
        } else if (Is(c, L"rotate")) {
            ParseValues(c->GetValue().c_str(), v);
            while (v.Count() < 4) v.Push(0.0f);
            t.Rotate(Vector3(v[0], v[1], v[2]), v[3] * kDegrees);
        } else if (Is(c, L"scale")) {
            ParseValues(c->GetValue().c_str(), v);
            while (v.Count() < 3) v.Push(1.0f);
            t.Scale(Vector3(v[0], v[1], v[2]));
        } else if (Is(c, L"instance_geometry")) {
            // With several instances in one node, the last one decides.
            selected = FindMesh(c->GetParamValue(L"url"));
        }
    }
    // Nodes that place no known geometry, cameras or armatures for example, change nothing.
    if (selected == nullptr) return;
    const wchar_t* name = node->GetParamValue(L"name");
    selected->model.SetName(CString<wchar_t>(name));
    selected->model.SetTransform(t);
}

// ---------------------------------------------------------------- document

bool ColladaParser::ReadDocument(const CString<wchar_t>& text) {
    // Clears what an earlier document left, so one parser can read several in turn.
    meshes.RemoveAll();
    inputs.RemoveAll();
    currentModel = nullptr;
    failed = false;
    if (!document.Parse(text)) return false;
    XMLNode* root = document.GetRootNode();
    Nox::Array<const XMLNode*> nodes;

    static_cast<const XMLNode*>(root)->FindNodes(L"library_geometries/geometry", nodes);
    for (const XMLNode* g : nodes) {
        ReadGeometry(g);
        if (failed) return false;
    }

    static_cast<const XMLNode*>(root)->FindNodes(L"library_controllers/controller", nodes);
    for (const XMLNode* c : nodes) {
        ReadController(c);
        if (failed) return false;
    }
    // With no controller the armature goes to the last geometry read.
    if (nodes.IsEmpty()) currentModel = meshes.IsEmpty() ? nullptr : &meshes.Last().model;

    static_cast<const XMLNode*>(root)->FindNodes(L"library_visual_scenes/visual_scene", nodes);
    for (const XMLNode* scene : nodes) {
        // The armature is looked for only among the direct children of a scene, and needs the
        // joints that the controllers added.
        for (int i = 0; i < scene->GetSubNodeCount(); ++i) {
            const XMLNode* c = scene->GetSubNodeAt(i);
            if (currentModel && AttrIs(c, L"name", L"Armature")) ReadArmatureNode(c);
        }
    }
    for (const XMLNode* scene : nodes) {
        for (int i = 0; i < scene->GetSubNodeCount(); ++i) {
            const XMLNode* c = scene->GetSubNodeAt(i);
            if (Is(c, L"node")) ReadSceneNode(c);
        }
    }
    // Every position gets a skin, empty where the file gave none.
    for (Mesh& mesh : meshes)
        while (mesh.model.skins.Count() < mesh.model.GetPosCount()) mesh.model.skins.Push();
    return true;
}

bool ColladaParser::Parse(const CString<wchar_t>& text, Nox::Model& model) {
    model.Clear();
    if (!ReadDocument(text)) {
        meshes.RemoveAll();
        return false;
    }
    for (Mesh& mesh : meshes) {
        // The instance transform is worked into the vertices and then reset, so that meshes with
        // different placings can share one model.
        mesh.model.ApplyVertexTransform(mesh.model.GetTransform());
        mesh.model.SetTransform(Nox::Transform());
        model.AddModel(mesh.model);
    }
    return true;
}

int ColladaParser::Parse(const CString<wchar_t>& text, Nox::Array<Nox::Model>& models) {
    // On failure models keeps the entries it had; nothing has been appended yet.
    if (!ReadDocument(text)) {
        meshes.RemoveAll();
        return 0;
    }
    for (const Mesh& mesh : meshes) models.Push(mesh.model);
    return meshes.Count();
}
