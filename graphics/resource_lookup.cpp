#include "graphics/resource_lookup.h"

#include "foundation/critical_section.h"
#include "foundation/hash_map.h"
#include "foundation/memory_stream.h"
#include "foundation/string_functions.h"
#include "foundation/unicode_encoder.h"
#include "graphics/collada_parser.h"
#include "graphics/font.h"
#include "graphics/model_maker.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "graphics/texture.h"
#include "platform/host/log.h"

namespace {

const int kShortName = 256;

// Names that missed, each logged once. Keys point at our own copies, so a
// known name is found by its text without allocating. Never destroyed: a
// look-up during exit still finds it.
struct MissLog {
    MissLog() : names(256) {}
    HashMap<const wchar_t*, int> names;
    Nox::Array<wchar_t*> copies;
    CriticalSection lock;
    bool on = true;
};

MissLog& Misses() {
    static MissLog* log = new MissLog;
    return *log;
}

void NoteMiss(const wchar_t* name, bool otherType) {
    MissLog& log = Misses();
    CriticalSection::BlockLock hold(log.lock);
    if (!log.on || log.names.Find(name) != -1) return;
    int n = Nox::StringLengthW(name);
    wchar_t* copy = new wchar_t[n + 1];
    for (int i = 0; i <= n; ++i) copy[i] = name[i];
    log.copies.Push(copy);
    log.names.Insert(copy, 0);
    char narrow[kShortName];
    Nox::WideToMultiByte(narrow, name, kShortName);
    host::Log("resources", "resource not found: %s%s", narrow, otherType ? " (registered as another type)" : "");
}

template <typename T>
T* Find(const wchar_t* name) {
    if (!name) return nullptr;
    IResource* r = Resources::GetInstance()->Get(name);
    T* typed = dynamic_cast<T*>(r);
    if (!typed) NoteMiss(name, r != nullptr);
    return typed;
}

template <typename T>
T* Find(const char* name) {
    if (!name) return nullptr;
    wchar_t wide[kShortName];  // look-ups happen in play: no allocation
    if (Nox::StringLengthA(name) < kShortName) {
        Nox::MultiByteToWide(wide, name, kShortName);
        return Find<T>(wide);
    }
    IResource* r = Resources::GetInstance()->Get(name);
    T* typed = dynamic_cast<T*>(r);
    if (!typed) {
        Nox::MultiByteToWide(wide, name, kShortName);  // a long name is known by its start
        NoteMiss(wide, r != nullptr);
    }
    return typed;
}

}  // namespace

bool SetMissingResourceLog(bool on) {
    MissLog& log = Misses();
    CriticalSection::BlockLock hold(log.lock);
    bool was = log.on;
    log.on = on;
    return was;
}

int GetMissingResourceCount() {
    MissLog& log = Misses();
    CriticalSection::BlockLock hold(log.lock);
    return log.copies.count;
}

void ForgetMissingResources() {
    MissLog& log = Misses();
    CriticalSection::BlockLock hold(log.lock);
    log.names.Purge();
    for (int i = 0; i < log.copies.count; ++i) delete[] log.copies[i];
    log.copies.Purge();
}

ModelResource* FindModel(const char* name) { return Find<ModelResource>(name); }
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
