// Surface: a CPU pixel buffer (screen captures, decoded photos, textures
// made from pixels). Rows are pitch bytes apart: the width rounded up to a
// multiple of 4 pixels.
#pragma once

#include "foundation/rect.h"
#include "graphics/pixel_format.h"
#include "graphics/resource.h"

class Surface : public IResource {
public:
    Surface();
    explicit Surface(const ResourceParams& params);
    // pitch x height bytes, not initialised.
    Surface(int width, int height, const PIXELFORMAT& format);
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);
    ~Surface() override;

    // Sets size and format and resizes the buffer to pitch x height bytes
    // (bytes kept up to the new size, new bytes not initialised).
    unsigned char* Reformat(int width, int height, const PIXELFORMAT& format);
    unsigned char* Reformat(const PIXELFORMAT& format);
    unsigned char* Reformat(int width, int height);
    // Resizes the buffer to count x 4 bytes; nothing else changes.
    unsigned char* Reformat(int count);

    // Packed rows of width x 4 bytes, as many whole rows as size holds.
    void GetPixels(int, int size, void* out);
    // Smallest rectangle around the pixels whose alpha byte is not 0;
    // (-1, -1, 1, 1) when there is none; untouched without pixels or when
    // the pixels are not 4 bytes.
    void CalculatePixelBounds(Nox::TRect<int>& bounds);

    unsigned char* GetData() const { return pixels; }
    const PIXELFORMAT& GetPixelFormat() const { return format; }
    int GetPitch() const { return pitch; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetLock() const { return lock; }
    void SetLock(int value) { lock = value; }
    // Bytes in the buffer.
    int GetSize() const { return size; }

    static int PitchFor(int width, const PIXELFORMAT& format);

private:
    void Resize(int bytes);

    unsigned char* pixels;
    PIXELFORMAT format;
    int lock;
    int pitch;
    int width;
    int height;
    int size;
};
