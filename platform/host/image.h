// host::Image: a PNG or JPEG decoded from memory into 8-bit RGBA (images
// with alpha) or RGB rows, top row first, tightly packed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

enum class PixelFormat { kNone, kRGBA8888, kRGB888 };

int BytesPerPixel(PixelFormat format);

class Image {
public:
    // Larger images are refused: nothing in the game needs them and a
    // forged header must not make us allocate gigabytes.
    static constexpr int kMaxSide = 4096;

    Image() : width_(0), height_(0), format_(PixelFormat::kNone), premultiply_(false) {}

    // Straight alpha unless switched on before decoding.
    void SetPremultipliedAlpha(bool on) { premultiply_ = on; }

    // PNG or JPEG by signature. False for null or short data, an unknown
    // format, a corrupt file or a side over kMaxSide; the image is then empty.
    bool InitWithImageData(const uint8_t* data, size_t size);

    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelFormat Format() const { return format_; }
    int BitsPerPixel() const { return BytesPerPixel(format_) * 8; }
    bool HasAlpha() const { return format_ == PixelFormat::kRGBA8888; }
    const uint8_t* Data() const { return pixels_.empty() ? nullptr : pixels_.data(); }
    size_t DataSize() const { return pixels_.size(); }
    void Clear();

private:
    bool DecodePng(const uint8_t* data, size_t size);
    // The row table lives with the caller, outside the setjmp frame.
    bool DecodePngRows(const uint8_t* data, size_t size, std::vector<uint8_t*>* rows);
    bool DecodeJpeg(const uint8_t* data, size_t size);

    int width_;
    int height_;
    PixelFormat format_;
    bool premultiply_;
    std::vector<uint8_t> pixels_;
};

}  // namespace host
