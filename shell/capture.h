// Screen capture and share pictures: a screen rectangle read back into a
// 24-bit surface, JPEG compression for sharing, JPEG decoding for the photo
// brick, and an animated GIF writer.
//
// Surfaces keep their rows at the pitch (rows padded to 4 pixels); the JPEG
// and GIF coders and the screen read-back work on packed rows. The helpers here
// convert between the two, so no caller hands a padded buffer to a coder.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "foundation/cstring.h"

class Surface;

// The last share capture; screens that capture set its size.
extern Surface g_shareImage;
// The small share picture: the centre of a zoomed-out capture.
extern Surface g_shareIcon;
// The bytes of the running JPEG compression.
extern Nox::Array<unsigned char> gOutputBuffer;
extern int g_screenshotCount;
extern uint32_t g_bufferSize;
extern uint32_t g_bufferIndex;

// Reads the screen rectangle (display units) into out as 24-bit RGB.
void CaptureScreen(int x, int y, int width, int height, Surface& out);

// Packed RGB rows (row r at r * width * 3) to JPEG. Returns 1 with out holding
// the file; 0 with out empty on any libjpeg error or bad size.
int CompressJPEG(const unsigned char* rgb, int width, int height, int quality, Nox::Array<unsigned char>& out);

// JPEG bytes to a 32-bit RGBA surface (alpha 255). False, with out left as it
// was, for anything libjpeg cannot decode, more than 4096 pixels a side, or a
// colour model it cannot turn into RGB.
bool DecompressJPEG(const Nox::Array<unsigned char>& jpeg, Surface& out);

// The surface's pixels as packed RGB rows (3 bytes per pixel).
void SurfaceToPackedRGB(const Surface& surface, Nox::Array<unsigned char>& out);

// Animated GIF of 24-bit frames (3-3-2 palette, loops forever) into buffer;
// returns the bytes written, at most bufferSize.
uint32_t SaveGif(Nox::Array<Surface>& frames, float frameDelay, float lastDelay, void* buffer, uint32_t bufferSize);

// Sharing a picture: the JPEG goes to "share.jpeg" in the writable folder,
// then the file's full path, the text and the link to Social::Share on the
// results network (3) with no completion. Each returns true when the request
// went out; false, and nothing shared, for an empty picture, a file that
// cannot be written whole, or a request the social bridge drops.
bool Share(const CString<wchar_t>& text, const CString<char>& link, const unsigned char* jpeg, int size);
// The surface (24 or 32 bits) at its own size, compressed at quality 85. The
// name is not used.
bool Share(const CString<wchar_t>& text, const CString<char>& link, Surface& image, const char* name);
// A screen rectangle (display units), compressed at quality 85.
bool Share(const CString<wchar_t>& text, const CString<char>& link, int x, int y, int width, int height,
           const char* name);

// Asks the host to save the next frame as "screen%03d.png".
void SaveScreenShot();
