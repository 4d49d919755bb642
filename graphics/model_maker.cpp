/*
 * Builds a model resource from its parameters and an optional stream. The stream wins when it has
 * content: a "qem" path is read as binary, other data is decoded to text and handed to the OBJ or
 * COLLADA parser. Without content, the inline lists are used if all three are present. The sprite
 * record is filled separately, first from the texture and then from the sheet.
 */
#include "graphics/model_maker.h"

#include "foundation/file_name.h"
#include "foundation/io_stream.h"
#include "foundation/string_functions.h"
#include "foundation/text_encoding.h"
#include "foundation/unicode_encoder.h"
#include "graphics/collada_parser.h"
#include "graphics/number_list.h"
#include "graphics/obj_parser.h"
#include "graphics/resource_lookup.h"
#include "graphics/resource_types.h"

namespace {

void DecodeText(IIOStream& stream, CString<wchar_t>& text) {
    text.Clear();
    // Reads from the start wherever the caller left the stream.
    stream.Seek(0, IIOStream::STREAM_SEEK_BEGIN);
    UnicodeEncoder decoder;
    decoder.BeginDecode(stream, 4096);
    while (decoder.Decode(text, 4096) > 0) {
    }
}

void ReadModelFile(const FileName& path, IIOStream& stream, Nox::Model& model) {
    if (Nox::StringCmpA_i(path.extension.c_str(), "qem") == 0) {
        stream.Seek(0, IIOStream::STREAM_SEEK_BEGIN);
        model.Deserialize(stream);
        return;
    }
    CString<wchar_t> text;
    DecodeText(stream, text);
    // The content decides, not the extension: one "<" anywhere in the text selects COLLADA.
    if (text.IndexOf(0, L"<") < 0) {
        ObjParser obj;
        obj.Parse(text, model);
    } else {
        ColladaParser collada;
        collada.Parse(text, model);
    }
}

}  // namespace

void BuildInlineModel(const wchar_t* pos, const wchar_t* uv, const wchar_t* tri, Nox::Model& model) {
    Nox::Array<float> p, t;
    Nox::Array<int> f;
    Nox::ParseFloatList(pos, p);
    Nox::ParseFloatList(uv, t);
    Nox::ParseIntList(tri, f);
    // An incomplete group at the end is ignored, so 7 numbers give 2 positions. The indices count
    // from 0, so the model is expected to be empty on entry.
    for (int i = 0; i + 2 < p.Count(); i += 3) model.AddPos(Vector3(p[i], p[i + 1], p[i + 2]));
    for (int i = 0; i + 1 < t.Count(); i += 2) model.AddUV(Vector2(t[i], t[i + 1]));
    // An index serves as both position and uv, so the shorter list sets the limit: with 4
    // positions and 3 uvs, a triangle using index 3 is dropped.
    int limit = model.GetPosCount() < model.GetUVCount() ? model.GetPosCount() : model.GetUVCount();
    Nox::Array<Nox::ModelVertex> corners(3, 0);
    for (int i = 0; i + 2 < f.Count(); i += 3) {
        corners.RemoveAll();
        for (int k = 0; k < 3; ++k) corners.Push(Nox::ModelVertex(f[i + k], f[i + k], -1, -1));
        bool inside = true;
        for (int k = 0; k < 3; ++k) inside = inside && f[i + k] >= 0 && f[i + k] < limit;
        if (inside) model.AddFace(corners);
    }
    model.CalcFinalGeometry();
}

IResource* ModelMaker::Create(const ResourceParams& params, IIOStream* stream) {
    CString<char> narrowPath;
    ConvertWtoA(params.GetParamValue(L"path"), narrowPath);
    FileName path(narrowPath.c_str());
    ModelResource* r = new ModelResource(params);

    if (ParamSet(params, L"texture")) r->anim.Initialize(FindTexture(params.FindParamValue(L"texture")));
    // Comes after the texture so that a sheet replaces its record when both are given; a sheet
    // that is not found leaves the texture's in place.
    if (ParamSet(params, L"anim")) {
        AnimationResource* sheet = FindAnimation(params.FindParamValue(L"anim"));
        if (sheet) r->anim = sheet->anim;
    }

    // An empty stream counts as none, which lets the inline lists take over.
    if (stream && stream->GetSize() != 0) {
        ReadModelFile(path, *stream, r->model);
    } else if (ParamSet(params, L"pos") && ParamSet(params, L"uv") && ParamSet(params, L"tri")) {
        BuildInlineModel(params.FindParamValue(L"pos"), params.FindParamValue(L"uv"),
                         params.FindParamValue(L"tri"), r->model);
    }
    return r;
}
