#include "graphics/resource_lookup.h"

#include "foundation/memory_stream.h"
#include "foundation/unicode_encoder.h"
#include "graphics/collada_parser.h"
#include "graphics/font.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "graphics/texture.h"

namespace {

template <typename T>
T* Find(const wchar_t* name) {
    if (!name) return nullptr;
    return dynamic_cast<T*>(Resources::GetInstance()->Get(name));
}

template <typename T>
T* Find(const char* name) {
    if (!name) return nullptr;
    return dynamic_cast<T*>(Resources::GetInstance()->Get(name));
}

}  // namespace

ITexture* FindTexture(const wchar_t* name) { return Find<ITexture>(name); }
RawResource* FindRaw(const wchar_t* name) { return Find<RawResource>(name); }
AnimationResource* FindAnimation(const wchar_t* name) { return Find<AnimationResource>(name); }
const Font* FindFont(const char* name) { return Find<Font>(name); }
const Font* FindFont(const wchar_t* name) { return Find<Font>(name); }

void GetAnimResource(const char* name, AnimationData& out) {
    AnimationResource* sheet = Find<AnimationResource>(name);
    if (sheet) out = sheet->anim;
    else out.Clear();
}

void GetAnimResource(const wchar_t* name, AnimationData& out) {
    AnimationResource* sheet = Find<AnimationResource>(name);
    if (sheet) out = sheet->anim;
    else out.Clear();
}

AnimationData GetGlyphAnim(const Font* font, wchar_t c) {
    AnimationData a;
    if (!font) return a;
    const _Glyph& g = font->GetGlyph(c);
    a.texture = g.texture;
    a.u = g.u0;
    a.v = g.v0;
    a.du = g.u1 - g.u0;
    a.dv = g.v1 - g.v0;
    a.width = int(g.width);
    a.height = int(g.height);
    a.frames = a.framesX = a.framesY = 1;
    return a;
}

void GetModelResource(const char* name, Nox::Array<Nox::Model>& models) {
    if (!Find<RawResource>(name)) return;
    CString<wchar_t> text;
    GetTextResource(name, text);
    ColladaParser collada;
    collada.Parse(text, models);
}

void GetTextResource(const char* name, CString<wchar_t>& text) {
    text.Clear();
    RawResource* raw = Find<RawResource>(name);
    if (!raw || raw->bytes.Count() == 0) return;
    MemoryStream stream(FileName(""), 0, 0, IIOStream::STREAM_READ);
    stream.UseExternal(raw->bytes.data, raw->bytes.Count());
    UnicodeEncoder decoder;
    decoder.BeginDecode(stream, 4096);
    while (decoder.Decode(text, 4096) > 0) {
    }
}
