// Encodes 8-bit RGB pixels (rows from the top, tightly packed) as a baseline
// JPEG with libjpeg, behind a setjmp error handler: a libjpeg error gives a
// false answer, never an exit.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

// quality 1..100 (clamped). False, out empty, for a bad size or a libjpeg error.
bool EncodeJpeg(const uint8_t* rgb, int width, int height, int quality, std::vector<uint8_t>& out);
// The same into a file, by a temporary beside it and a rename: on failure
// the file that was there stays as it was.
bool WriteJpeg(const char* path, const uint8_t* rgb, int width, int height, int quality);

}  // namespace host
