// Resource types made by the makers: the bytes of a whole file, and a sprite
// sheet (an AnimationData record, with the sheet's own texture when it was
// read from an image file of its own).
#pragma once

#include "foundation/array.h"
#include "graphics/animation_data.h"
#include "graphics/resource.h"

class ITexture;

class RawResource : public IResource {
public:
    explicit RawResource(const ResourceParams& params) : IResource(params) {}

    Nox::Array<unsigned char> bytes;  // the whole file
};

class AnimationResource : public IResource {
public:
    // Owns ownedTexture (null when the sheet lies on a registered texture).
    AnimationResource(const ResourceParams& params, ITexture* ownedTexture);
    ~AnimationResource() override;

    ITexture* GetOwnedTexture() const { return owned; }
    // Deletes the owned texture unless it is t; the sheet owns nothing after.
    void DropOwnedTexture(const ITexture* keep);

    AnimationData anim;

private:
    AnimationResource(const AnimationResource&) = delete;
    AnimationResource& operator=(const AnimationResource&) = delete;

    ITexture* owned;
};
