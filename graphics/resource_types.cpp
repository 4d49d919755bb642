#include "graphics/resource_types.h"

#include "graphics/texture.h"

AnimationResource::AnimationResource(const ResourceParams& params, ITexture* ownedTexture)
    : IResource(params), owned(ownedTexture) {}

AnimationResource::~AnimationResource() { delete owned; }

void AnimationResource::DropOwnedTexture(const ITexture* keep) {
    if (owned != keep) delete owned;
    owned = nullptr;
}
