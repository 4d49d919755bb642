// Models of the first content set, built from numbers.
#pragma once

#include "foundation/vector.h"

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

}  // namespace Content
