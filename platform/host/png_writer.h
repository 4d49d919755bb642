// Writes 8-bit RGBA pixels (rows from the top) as a PNG file.
#pragma once

namespace host {

// False when the file cannot be written; a partial file is removed.
bool WritePng(const char* path, const unsigned char* rgba, int width, int height);

}  // namespace host
