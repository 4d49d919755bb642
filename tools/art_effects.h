// Effects content that is not an atlas sprite or a PNG texture.
#pragma once

#include <string>

#include "tools/content_build.h"

namespace Content {

class Canvas;

// Brick skin textures are kSkinSheetSize square: the brick picture (what the
// brick models' uv 0..0.5 cover) in the top-left quarter, the smash pieces
// cut out of it beside and below.
const int kSkinSheetSize = 512;

// A skin sheet whose brick picture is drawn by brick on a 256 x 256 canvas,
// its smash pieces in the two colours; material picks the pieces' layout.
void DrawSkinSheet(Canvas& c, void (*brick)(Canvas&), unsigned base, unsigned accent, int material);

// The built-in photo of the face bricks, "textures/melonface.jpg": the face
// the photo skin wears until the player takes a picture (a JPEG, as photos are).
bool AddFacePhotoFile(FileSet& files, std::string& error);

}  // namespace Content
