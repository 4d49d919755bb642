/*
 * Translates a sprite atlas description in XML into resource script entries. The converters first
 * write the script as text: BeginScript adds the texture entry and records its name and size, then
 * each child of the root becomes a Sprite and one or two entries that refer to that texture.
 * AddScript parses this text again and hands its root to the ResourceScript. An atlas without a
 * root gives an empty text, and nothing is added.
 */
#include "graphics/texture_atlas.h"

#include "foundation/memory_stream.h"
#include "foundation/string_functions.h"
#include "foundation/xml_node.h"
#include "foundation/xml_parser.h"
#include "graphics/number_list.h"
#include "graphics/resource_script.h"
#include "graphics/resource_types.h"

namespace {

typedef CString<wchar_t> WString;

const wchar_t* Attr(const XMLNode* node, const wchar_t* name) { return node->GetParamValue(name); }

int IntAttr(const XMLNode* node, const wchar_t* name, int fallback) {
    const wchar_t* v = Attr(node, name);
    return v ? Nox::wtoi(v) : fallback;
}

float FloatAttr(const XMLNode* node, const wchar_t* name) {
    const wchar_t* v = Attr(node, name);
    return v ? float(Nox::wtof(v)) : 0.0f;
}

const XMLNode* Child(const XMLNode* node, const wchar_t* name) {
    for (int i = 0; i < node->GetSubNodeCount(); ++i)
        if (node->GetSubNodeAt(i)->GetName() == name) return node->GetSubNodeAt(i);
    return nullptr;
}

// Lower case, cut before the first ".".
WString ResourceName(const wchar_t* text) {
    // A missing attribute gives an empty name. Names that differ only after the first dot fall
    // together: "a.1.png" and "a.2.png" both become "a".
    WString s(text ? text : L"");
    int dot = s.IndexOf(0, L".");
    if (dot >= 0) s.SetLength(dot);
    s.MakeLower();
    return s;
}

// Leaves the tag open: Put calls add the attributes and Close must follow. Names and values are
// XML-encoded because the text is parsed again, while type and attribute go in as they are, so
// pass plain literals.
void Open(WString& out, const wchar_t* type, const WString& name) {
    out += L"<Resource type=\"";
    out += type;
    out += L"\" name=\"";
    out += EncodeXMLString(name.c_str());
    out += L"\"";
}

void Put(WString& out, const wchar_t* attribute, const wchar_t* value) {
    out += L" ";
    out += attribute;
    out += L"=\"";
    out += EncodeXMLString(value);
    out += L"\"";
}

void PutInt(WString& out, const wchar_t* attribute, int value) {
    WString v;
    v.Format(L"%d", value);
    Put(out, attribute, v.c_str());
}

void PutFloat(WString& out, const wchar_t* attribute, float value) {
    WString v;
    v.Format(L"%f", double(value));
    Put(out, attribute, v.c_str());
}

void Close(WString& out) { out += L"/>"; }

struct Atlas {
    WString textureName;
    int width, height;
};

// "<Script>" and the atlas texture entry.
bool BeginScript(const XMLParser& parser, Atlas& atlas, WString& out) {
    out.Clear();
    const XMLNode* root = parser.GetRootNode();
    if (!root) return false;
    const wchar_t* image = Attr(root, L"imagePath");
    atlas.textureName = ResourceName(image);
    atlas.width = IntAttr(root, L"width", 0);
    atlas.height = IntAttr(root, L"height", 0);
    // The path keeps its extension and only the name is cut: "UI.Main.png" gives the name "ui" and
    // the path "ui.main.png".
    WString path(image ? image : L"");
    path.MakeLower();
    out += L"<Script>";
    Open(out, L"texture", atlas.textureName);
    Put(out, L"path", path.c_str());
    Close(out);
    return true;
}

// A missing x or y becomes -1, which differs from a real position at 0. pX and pY are the pivot as
// fractions of the size, as PositionList uses them.
struct Sprite {
    WString name;
    int x, y, w, h;
    float pX, pY;

    explicit Sprite(const XMLNode* node)
        : name(ResourceName(Attr(node, L"n"))), x(IntAttr(node, L"x", -1)), y(IntAttr(node, L"y", -1)),
          w(IntAttr(node, L"w", 0)), h(IntAttr(node, L"h", 0)), pX(FloatAttr(node, L"pX")),
          pY(FloatAttr(node, L"pY")) {}
};

void PutPlainSprite(const Sprite& s, const Atlas& atlas, float scale, WString& out) {
    Open(out, L"animation", s.name);
    Put(out, L"texture", atlas.textureName.c_str());
    PutFloat(out, L"scale", scale);
    PutFloat(out, L"ox", s.pX);
    PutFloat(out, L"oy", s.pY);
    PutInt(out, L"x", s.x);
    PutInt(out, L"y", s.y);
    PutInt(out, L"w", s.w);
    PutInt(out, L"h", s.h);
    Put(out, L"frames", L"1");
    Put(out, L"framesX", L"1");
    Close(out);
}

// Positions with the pivot at the origin and z = 0: "x y 0 " per vertex.
WString PositionList(const XMLNode* vertices, const Sprite& s) {
    Nox::Array<float> numbers;
    Nox::ParseFloatList(vertices->GetValue().c_str(), numbers);
    WString list, n;
    // With w 64 and pX 0.5, an x of 10 becomes 10 - 32 = -22. Numbers are taken in pairs, so a
    // last one without a partner is left out.
    for (int i = 0; i + 1 < numbers.Count(); i += 2) {
        n.Format(L"%f %f 0 ", double(numbers[i] - float(s.w) * s.pX), double(numbers[i + 1] - float(s.h) * s.pY));
        list += n;
    }
    return list;
}

// Atlas pixels to texture coordinates: "u v " per vertex.
WString TexCoordList(const XMLNode* verticesUV, const Atlas& atlas) {
    Nox::Array<float> numbers;
    Nox::ParseFloatList(verticesUV->GetValue().c_str(), numbers);
    WString list, n;
    for (int i = 0; i < numbers.Count(); ++i) {
        // Even entries are u and divide by the width, odd ones are v and divide by the height: in
        // an atlas of 512 by 256, 128 and 64 both become 0.25. The atlas must therefore state a
        // size other than 0.
        float size = float((i & 1) ? atlas.height : atlas.width);
        n.Format(L"%f ", double(numbers[i] / size));
        list += n;
    }
    return list;
}

// The three child nodes are used without a test, so the caller must have checked that they exist.
// The triangle list is copied as it stands.
void PutPolygonSprite(const XMLNode* node, const Sprite& s, const Atlas& atlas, WString& out) {
    Open(out, L"model", s.name);
    Put(out, L"texture", atlas.textureName.c_str());
    PutFloat(out, L"ox", s.pX);
    PutFloat(out, L"oy", s.pY);
    Put(out, L"pos", PositionList(Child(node, L"vertices"), s).c_str());
    Put(out, L"uv", TexCoordList(Child(node, L"verticesUV"), atlas).c_str());
    Put(out, L"tri", Child(node, L"triangles")->GetValue().c_str());
    Close(out);
}

// Writes two entries per font: the raw data, then the font that names it. A sprite "title.png"
// gives the data "fd_title" at "fonts/title.kfd".
void PutFont(const Sprite& s, const Atlas& atlas, float scale, WString& out) {
    WString data = L"fd_" + s.name;
    WString path = L"fonts/" + s.name + L".kfd";
    Open(out, L"raw", data);
    Put(out, L"path", path.c_str());
    Close(out);
    Open(out, L"font", s.name);
    Put(out, L"data", data.c_str());
    Put(out, L"image", atlas.textureName.c_str());
    PutFloat(out, L"scale", scale);
    PutInt(out, L"x", s.x);
    PutInt(out, L"y", s.y);
    PutInt(out, L"srcW", AtlasPowerOfTwo(s.w));
    PutInt(out, L"srcH", AtlasPowerOfTwo(s.h));
    Close(out);
}

}  // namespace

// Smallest power of two not below n, but at least 2: 0 gives 2, 100 gives 128 and 128 stays.
// Stopping at 1 << 30 keeps the shift from overflowing, so a larger n returns that value.
int AtlasPowerOfTwo(int n) {
    int p = 2;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
}

void ParseXML(RawResource* resource, XMLParser& parser) {
    if (!resource) return;
    MemoryStream stream(FileName(""), 0, 0, IIOStream::STREAM_READ);
    stream.UseExternal(resource->bytes.data, resource->bytes.Count());
    parser.Parse(&stream);
}

void ConvertTexturePackerResources(const XMLParser& parser, float scale, CString<wchar_t>& out) {
    Atlas atlas;
    if (!BeginScript(parser, atlas, out)) return;
    const XMLNode* root = parser.GetRootNode();
    for (int i = 0; i < root->GetSubNodeCount(); ++i) {
        const XMLNode* node = root->GetSubNodeAt(i);
        Sprite s(node);
        // A polygon needs all three lists; if one is missing, the sprite is written as a plain
        // rectangle.
        if (Child(node, L"vertices") && Child(node, L"verticesUV") && Child(node, L"triangles"))
            PutPolygonSprite(node, s, atlas, out);
        else
            PutPlainSprite(s, atlas, scale, out);
    }
    out += L"</Script>";
}

void ConvertTexturePackerFonts(const XMLParser& parser, float scale, CString<wchar_t>& out) {
    Atlas atlas;
    if (!BeginScript(parser, atlas, out)) return;
    const XMLNode* root = parser.GetRootNode();
    // Every child of the root is taken as a font, whatever its element name.
    for (int i = 0; i < root->GetSubNodeCount(); ++i) PutFont(Sprite(root->GetSubNodeAt(i)), atlas, scale, out);
    out += L"</Script>";
}

namespace {

void AddScript(const CString<wchar_t>& text, ResourceScript& script) {
    if (text.IsEmpty()) return;
    XMLParser parser(text);
    script.AddNode(parser.GetRootNode());
}

}  // namespace

void ParseTexturePackerResources(const XMLParser& atlas, float scale, ResourceScript& script) {
    CString<wchar_t> text;
    ConvertTexturePackerResources(atlas, scale, text);
    AddScript(text, script);
}

void ParseTexturePackerFonts(const XMLParser& atlas, float scale, ResourceScript& script) {
    CString<wchar_t> text;
    ConvertTexturePackerFonts(atlas, scale, text);
    AddScript(text, script);
}
