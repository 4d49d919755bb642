// Colour conversions between packed 0xAARRGGBB words, float vectors with
// components in 0..1 (r, g, b[, a]) and HSV (hue in degrees, saturation and
// value in 0..1).
#pragma once

#include "foundation/vector.h"

// Channel by channel, a * (1 - t) + b * t, truncated.
unsigned ModulateColor(unsigned a, unsigned b, float t);

Vector3 RGBtoVec3(unsigned argb);
Vector4 RGBtoVec4(unsigned argb);
// Opaque colour of r, g, b; channels outside 0..255 are clamped.
unsigned VecToRGB(const Vector3& rgb);
unsigned VecToRGB(const Vector4& rgba);

// Alpha ignored. Greys get the hue 60.
Vector3 RGBtoHSV(unsigned argb);
// Opaque colour of the HSV triple; 0 (transparent black) when the hue's
// 60-degree sector, taken modulo 6, is negative: hues of -60 and below other
// than whole turns back.
unsigned HSVtoRGB(float h, float s, float v);
unsigned HSVtoRGB(const Vector3& hsv);
