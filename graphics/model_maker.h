// The model resource and its maker: a Nox::Model read from a binary model
// file ("qem"), OBJ or COLLADA text, or built from inline "pos", "uv" and
// "tri" lists, plus the sprite record of the texture or sheet it is drawn
// with.
#pragma once

#include "graphics/animation_data.h"
#include "graphics/model.h"
#include "graphics/resource.h"
#include "graphics/resource_makers.h"

class ModelResource : public IResource {
public:
    explicit ModelResource(const ResourceParams& params) : IResource(params) {}

    AnimationData anim;  // zeroed unless "texture" or "anim" names one
    Nox::Model model;
};

// "model": always makes a resource, empty when nothing could be read.
class ModelMaker : public IResourceMaker {
public:
    IResource* Create(const ResourceParams& params, IIOStream* stream) override;
};

// Builds a model from inline lists: positions by three, texture coordinates
// by two, triangles by three indices (each the position and uv index).
// Triangles naming a missing position or uv are dropped.
void BuildInlineModel(const wchar_t* pos, const wchar_t* uv, const wchar_t* tri, Nox::Model& model);
