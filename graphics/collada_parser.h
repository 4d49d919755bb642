// ColladaParser: reads the subset of COLLADA the game's models use: polylist
// and triangle geometry, skin controllers (joints, inverse bind matrices,
// vertex weights), an armature node tree named "Armature" and scene nodes
// placing geometry instances.
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/xml_parser.h"
#include "graphics/model.h"

class ColladaParser {
public:
    struct Mesh {
        CString<wchar_t> id;    // the geometry's "id"
        CString<wchar_t> name;  // its "name"
        Nox::Model model;
    };

    struct Input {
        int semantic;
        int offset;
    };

    enum Semantic {
        SEMANTIC_UNKNOWN = 0,
        SEMANTIC_POSITION = 1,
        SEMANTIC_VERTEX = 2,
        SEMANTIC_NORMAL = 3,
        SEMANTIC_TEXCOORD = 4,
        SEMANTIC_JOINT = 5,
        SEMANTIC_WEIGHT = 6,
        SEMANTIC_INV_BIND_MATRIX = 7,
    };

    Nox::Array<Mesh> meshes;
    Nox::Array<Input> inputs;
    Nox::Model* currentModel;
    XMLParser document;

    ColladaParser();
    virtual ~ColladaParser() {}

    // Every geometry, moved by its instance transform, into one model. False
    // (and an empty model) when the text is no document or an index in it
    // points outside its list.
    bool Parse(const CString<wchar_t>& text, Nox::Model& model);
    // One model per geometry appended to models, each keeping its instance
    // transform as its model transform; returns how many (0 on failure).
    int Parse(const CString<wchar_t>& text, Nox::Array<Nox::Model>& models);

    // Numbers split on blanks, tabs, CR and LF, appended to out.
    static void ParseValues(const wchar_t* text, Nox::Array<int>& out);
    static void ParseValues(const wchar_t* text, Nox::Array<float>& out);
    static int GetSemantic(const wchar_t* name);
    // The sibling of element (a child of its parent) whose "id" is ref
    // without its first character ("#id"); null when none.
    static const XMLNode* FindParamId(const XMLNode* element, const wchar_t* ref);

private:
    bool ReadDocument(const CString<wchar_t>& text);
    void ReadGeometry(const XMLNode* geometry);
    void ReadPolygons(const XMLNode* polygons);
    void ReadInputs(const XMLNode* element);
    void ReadSource(const XMLNode* source, int semantic, int depth);
    void ReadController(const XMLNode* controller);
    void ReadArmatureNode(const XMLNode* node);
    void ReadSceneNode(const XMLNode* node);
    Mesh* FindMesh(const wchar_t* ref);
    int OffsetOf(int semantic) const;

    bool failed;  // an index pointed outside its list
};
