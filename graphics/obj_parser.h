// ObjParser: reads Wavefront OBJ text (v, vt, vn and polygon faces) into a
// model. Positions and normals have their y flipped (the game's y points
// down); texture v is turned to 1 - v.
#pragma once

#include "foundation/cstring.h"
#include "graphics/model.h"

class ObjParser {
public:
    // Ends with the final geometry computed. False, with an empty model,
    // when a face corner names an element that does not exist (negative
    // indices count back from the last element read so far).
    bool Parse(const CString<wchar_t>& text, Nox::Model& model);
};
