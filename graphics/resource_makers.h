// Resource makers: one per resource type, each turning a description and
// (where the type has content) an open stream into a resource. Makers hold
// no state; a null result means nothing was made.
#pragma once

#include "graphics/resource.h"

class AnimationResource;
class IIOStream;
class ITexture;
class Surface;

class IResourceMaker {
public:
    virtual ~IResourceMaker() {}
    virtual IResource* Create(const ResourceParams& params, IIOStream* stream) = 0;
};

// "raw": the whole file's bytes; nothing for no stream or an empty file.
class RawResourceMaker : public IResourceMaker {
public:
    IResource* Create(const ResourceParams& params, IIOStream* stream) override;
};

// "texture": an image decoded by the host's decoder.
class TextureMaker : public IResourceMaker {
public:
    IResource* Create(const ResourceParams& params, IIOStream* stream) override;
    virtual IResource* CreateTextureFromSurface(const ResourceParams& params, Surface* surface);
    virtual IResource* CreateTextureFromFileInMemory(const ResourceParams& params, const unsigned char* data,
                                                     int size);
    // Decodes the stream again into texture (a Texture) after a context loss;
    // nothing without a stream or for another kind of texture.
    void Restore(ITexture* texture, const ResourceParams& params, IIOStream* stream);
};

// "font": a BitMapFont on the registered texture "image" from the registered
// raw descriptor "data"; the stream is not read.
class FontMaker : public IResourceMaker {
public:
    IResource* Create(const ResourceParams& params, IIOStream* stream) override;
};

// "animation": a sprite sheet on the registered texture "texture", or on an
// image of its own read from the stream.
class AnimationMaker : public IResourceMaker {
public:
    IResource* Create(const ResourceParams& params, IIOStream* stream) override;
    // After a context loss: points the sheet at its registered texture again,
    // or decodes its own image again from the stream.
    void Restore(AnimationResource* sheet, const ResourceParams& params, IIOStream* stream);
};

// Attribute values as numbers: absent or empty give the fallback.
int ParamInt(const ResourceParams& params, const wchar_t* attribute, int fallback);
float ParamFloat(const ResourceParams& params, const wchar_t* attribute, float fallback);
// Whether the attribute is present with a value.
bool ParamSet(const ResourceParams& params, const wchar_t* attribute);
// The stream's whole content from its start; false when nothing was read.
bool ReadWholeStream(IIOStream& stream, Nox::Array<unsigned char>& out);
