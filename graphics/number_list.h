// Number lists in attribute and element text: numbers separated by ",",
// blanks, tabs, CR or LF (resource scripts and atlas polygons).
#pragma once

#include "foundation/array.h"

namespace Nox {

void ParseFloatList(const wchar_t* text, Array<float>& out);
void ParseIntList(const wchar_t* text, Array<int>& out);

}  // namespace Nox
