// Effects content that is not an atlas sprite or a PNG texture.
#pragma once

#include <string>

#include "tools/content_build.h"

namespace Content {

// The built-in photo of the face bricks, "textures/melonface.jpg": the face
// the photo skin wears until the player takes a picture (a JPEG, as photos are).
bool AddFacePhotoFile(FileSet& files, std::string& error);

}  // namespace Content
