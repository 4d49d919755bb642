// Vertex colour bytes. Opacities and fades become alpha bytes through
// OpacityToByte: clamped to 0..1 first, so an overshooting fade (an easing
// curve past 1, a sum of fades) cannot wrap to a small byte.
#pragma once

#include <cstdint>

inline uint8_t OpacityToByte(float opacity) {
    // Written so that NaN also lands on 0.
    if (!(opacity > 0.0f)) return 0;
    if (opacity >= 1.0f) return 255;
    return static_cast<uint8_t>(opacity * 255.0f);
}

// The bytes R, G, B, A of a vertex colour (the little-endian word
// 0xAABBGGRR) from 0xRRGGBB and an opacity.
inline uint32_t VertexColor(uint32_t rgb, float opacity) {
    uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r | (g << 8) | (b << 16) | (uint32_t(OpacityToByte(opacity)) << 24);
}
