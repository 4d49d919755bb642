// Typed look-ups in the registry. A name registered under another type counts
// as missing: the caller gets the zeroed record, empty text or null.
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "graphics/animation_data.h"

class Font;
class ITexture;
class RawResource;
class AnimationResource;
class ModelResource;

namespace Nox {
class Model;
}

// Exact names, each looked up under the registry lock; null when the name is
// missing or not of that type. Such a miss logs "resource not found: NAME"
// once per name (tagged "resources"), so missing content shows in every run;
// later misses of a known name allocate nothing.
ITexture* FindTexture(const wchar_t* name);
RawResource* FindRaw(const wchar_t* name);
AnimationResource* FindAnimation(const wchar_t* name);
const Font* FindFont(const char* name);
const Font* FindFont(const wchar_t* name);

// The model resource (a "model" entry); null when there is none.
ModelResource* FindModel(const char* name);

// The miss log: on from the start. Off, misses are neither logged nor kept.
// Returns the previous setting.
bool SetMissingResourceLog(bool on);
// Distinct names that missed while the log was on, and forgetting them.
int GetMissingResourceCount();
void ForgetMissingResources();

// The animation resource's record; zeroed when there is none.
void GetAnimResource(const char* name, AnimationData& out);
void GetAnimResource(const wchar_t* name, AnimationData& out);
// The font's glyph for c as a one-frame sheet; zeroed for a null font.
AnimationData GetGlyphAnim(const Font* font, wchar_t c);
// The raw resource's bytes decoded as text (byte-order mark picks the
// encoding); empty when there is none.
void GetTextResource(const char* name, CString<wchar_t>& text);
// The raw resource's text read as COLLADA, one model per geometry appended to
// models; nothing when there is none.
void GetModelResource(const char* name, Nox::Array<Nox::Model>& models);
