#include "graphics/resource_makers.h"

#include "foundation/io_stream.h"
#include "foundation/memory_stream.h"
#include "foundation/string_functions.h"
#include "graphics/font.h"
#include "graphics/resource_lookup.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "graphics/texture.h"
#include "platform/host/log.h"

int ParamInt(const ResourceParams& params, const wchar_t* attribute, int fallback) {
    const wchar_t* v = params.FindParamValue(attribute);
    return v && v[0] ? Nox::wtoi(v) : fallback;
}

float ParamFloat(const ResourceParams& params, const wchar_t* attribute, float fallback) {
    const wchar_t* v = params.FindParamValue(attribute);
    return v && v[0] ? float(Nox::wtof(v)) : fallback;
}

bool ParamSet(const ResourceParams& params, const wchar_t* attribute) {
    const wchar_t* v = params.FindParamValue(attribute);
    return v && v[0];
}

bool ReadWholeStream(IIOStream& stream, Nox::Array<unsigned char>& out) {
    out.RemoveAll();
    int size = stream.GetSize();
    if (size <= 0) return false;
    stream.Seek(0, IIOStream::STREAM_SEEK_BEGIN);
    out.Push(0, size);
    int got = stream.Read(out.data, size);
    if (got < size) out.Pop(size - (got > 0 ? got : 0));
    return out.Count() > 0;
}

// ------------------------------------------------------------------ raw

IResource* RawResourceMaker::Create(const ResourceParams& params, IIOStream* stream) {
    if (!stream || stream->GetSize() <= 0) return nullptr;
    RawResource* raw = new RawResource(params);
    ReadWholeStream(*stream, raw->bytes);
    return raw;
}

// ------------------------------------------------------------------ texture

IResource* TextureMaker::Create(const ResourceParams& params, IIOStream* stream) {
    if (!stream) return nullptr;
    Nox::Array<unsigned char> bytes;
    ReadWholeStream(*stream, bytes);
    return CreateTextureFromFileInMemory(params, bytes.data, bytes.Count());
}

IResource* TextureMaker::CreateTextureFromFileInMemory(const ResourceParams& params, const unsigned char* data,
                                                       int size) {
    Texture* texture = new Texture(params);
    if (!texture->CreateFromFileInMemory(data, size, 0, 0, 0)) {
        delete texture;
        return nullptr;
    }
    return texture;
}

IResource* TextureMaker::CreateTextureFromSurface(const ResourceParams& params, Surface* surface) {
    if (!surface) return nullptr;
    Texture* texture = new Texture(params);
    if (!texture->CreateFromSurface(*surface)) {
        delete texture;
        return nullptr;
    }
    return texture;
}

void TextureMaker::Restore(ITexture* texture, const ResourceParams&, IIOStream* stream) {
    Texture* t = dynamic_cast<Texture*>(texture);
    if (!stream || !t) return;
    Nox::Array<unsigned char> bytes;
    ReadWholeStream(*stream, bytes);
    t->CreateFromFileInMemory(bytes.data, bytes.Count(), 0, 0, 0);
}

// ------------------------------------------------------------------ font

IResource* FontMaker::Create(const ResourceParams& params, IIOStream*) {
    if (!ParamSet(params, L"name") || !ParamSet(params, L"data") || !ParamSet(params, L"image")) return nullptr;
    int x = ParamInt(params, L"x", 0);
    int y = ParamInt(params, L"y", 0);
    int srcW = ParamInt(params, L"srcW", 0);
    int srcH = ParamInt(params, L"srcH", 0);
    float scale = ParamFloat(params, L"scale", 1.0f);
    ITexture* texture = FindTexture(params.FindParamValue(L"image"));
    RawResource* data = FindRaw(params.FindParamValue(L"data"));
    if (!texture || !data) return nullptr;

    BitMapFont* font = new BitMapFont(params, texture);
    MemoryStream stream(FileName(""), 0, 0, IIOStream::STREAM_READ);
    stream.UseExternal(data->bytes.data, data->bytes.Count());
    if (!font->Load(stream)) {
        char narrow[128];
        Nox::WideToMultiByte(narrow, params.FindParamValue(L"data"), sizeof narrow);
        host::Log("resources", "font descriptor refused, the font draws nothing: %s", narrow);
    }
    if (srcW > 0 && srcH > 0) font->SetTexturePacking(x, y, srcW, srcH);
    font->ScaleGlyphs(scale);
    return font;
}

// ------------------------------------------------------------------ animation

namespace {

int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// Fills in the frame grid from what the sheet gives.
void CompleteGrid(int& frames, int& framesX, int& framesY) {
    if (frames == 0) frames = (framesX > 1 ? framesX : 1) * (framesY > 1 ? framesY : 1);
    if (framesX == 0 && framesY == 0) {
        framesX = frames;
        framesY = 1;
    } else if (framesX == 0) {
        framesX = CeilDiv(frames, framesY);
    } else if (framesY == 0) {
        framesY = CeilDiv(frames, framesX);
    }
}

}  // namespace

IResource* AnimationMaker::Create(const ResourceParams& params, IIOStream* stream) {
    float scale = ParamFloat(params, L"scale", 1.0f);
    int x = ParamInt(params, L"x", 0);
    int y = ParamInt(params, L"y", 0);
    int w = ParamInt(params, L"w", 0);
    int h = ParamInt(params, L"h", 0);
    float ox = ParamFloat(params, L"ox", 0.0f);
    float oy = ParamFloat(params, L"oy", 0.0f);
    int frames = ParamInt(params, L"frames", 0);
    int framesX = ParamInt(params, L"framesX", 0);
    int framesY = ParamInt(params, L"framesY", 0);
    CompleteGrid(frames, framesX, framesY);

    ITexture* texture = nullptr;
    ITexture* owned = nullptr;
    if (ParamSet(params, L"texture")) {
        texture = FindTexture(params.FindParamValue(L"texture"));
    } else if (stream && ParamSet(params, L"path")) {
        // The sheet's own image, under a description of its own (never registered).
        ResourceParams own;
        own.AddParam(L"name", params.name);
        own.AddParam(L"type", L"texture");
        own.AddParam(L"path", params.GetParamValue(L"path"));
        TextureMaker maker;
        owned = static_cast<ITexture*>(maker.Create(own, stream));
        texture = owned;
    } else {
        return nullptr;
    }

    if (texture && w == 0) w = texture->GetWidth();
    if (texture && h == 0) h = texture->GetHeight();
    int tw, th;
    SheetTextureSize(texture, tw, th);

    AnimationResource* sheet = new AnimationResource(params, owned);
    AnimationData& a = sheet->anim;
    a.texture = texture;
    a.u = float(x) / float(tw);
    a.v = float(y) / float(th);
    a.du = float(w) / float(tw);
    a.dv = float(h) / float(th);
    a.originX = ox;
    a.originY = oy;
    a.width = int(scale * float(w));
    a.height = int(scale * float(h));
    a.frames = frames;
    a.framesX = framesX;
    a.framesY = framesY;
    return sheet;
}

void AnimationMaker::Restore(AnimationResource* sheet, const ResourceParams& params, IIOStream* stream) {
    if (!sheet) return;
    if (ParamSet(params, L"texture")) {
        ITexture* texture = FindTexture(params.FindParamValue(L"texture"));
        sheet->DropOwnedTexture(texture);
        sheet->anim.texture = texture;
    } else if (stream && ParamSet(params, L"path") && sheet->GetOwnedTexture()) {
        TextureMaker maker;
        maker.Restore(sheet->GetOwnedTexture(), params, stream);
    }
}
