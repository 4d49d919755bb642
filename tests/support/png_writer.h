// A minimal PNG writer on zlib alone (8-bit, no filtering), so decoders are
// checked against bytes that libpng did not make.
#pragma once

#include <cstdint>
#include <vector>

namespace testpng {

// pixels: rows of w pixels of the colour type's channels (0 gray, 2 RGB,
// 3 palette index, 4 gray+alpha, 6 RGBA), top row first.
std::vector<uint8_t> MakePng(uint32_t w, uint32_t h, int colorType, const std::vector<uint8_t>& pixels,
                             const std::vector<uint8_t>& palette = {}, const std::vector<uint8_t>& trns = {});

}  // namespace testpng
