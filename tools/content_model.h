// Models of the first content set, built from numbers.
#pragma once

#include <string>
#include <vector>

#include "foundation/vector.h"
#include "tools/content_build.h"

namespace Nox {
class Model;
}

namespace Content {

// The base brick: a box of the given size (view units: x across, y down,
// z into the screen) with every edge and corner bevelled (26 flat faces),
// rigid, identity transform. Each face is clockwise
// seen from outside on the y-down screen, like the game's cube. UVs project
// each face onto its main axis, so the skin picture covers every side.
void BuildBrickModel(const Vector3& size, float bevel, Nox::Model& model);

// Every brick skin's model, the base brick "mdl_brick" first, and the two
// photo face patches ("melonhead_face", "santa_face"). They are in model
// space: x along the brick's length (-1.5..1.5), y across it (-1..1), z its
// height (-1..1, +z the side the camera sees); the loading screen turns them
// onto the board and scales them by half a brick width. Skin pictures cover
// the top with u along x and v along y.
struct NamedModel {
    std::string name;
    Nox::Model* model;  // owned by the caller of BuildSkinModels
};
void BuildSkinModels(std::vector<NamedModel>& out);
void FreeSkinModels(std::vector<NamedModel>& models);

// The menu's "logo": a card of 819.2 x 409.6 units round the origin facing
// -z, wearing the whole "logo_picture" texture (uv 0..1).
void BuildLogoModel(Nox::Model& model);

// Serialises every skin model and the logo into "models\<name>.qem".
bool AddSkinModelFiles(FileSet& files, std::string& error);

}  // namespace Content
