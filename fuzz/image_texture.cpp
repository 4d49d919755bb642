// The image decoder behind every texture (PNG or JPEG by signature), with
// straight alpha as textures load and premultiplied as the photo stand-in
// asks, checking that a decoded image holds what its size says.
#include "fuzz/support.h"
#include "platform/host/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::Image image;
    image.SetPremultipliedAlpha(size % 2 == 1);
    if (!image.InitWithImageData(data, size)) {
        if (image.Data() || image.Width() || image.Height()) fuzz::Fail("a refused image is not empty");
        return 0;
    }
    size_t expected = size_t(image.Width()) * size_t(image.Height()) * size_t(host::BytesPerPixel(image.Format()));
    if (image.Width() <= 0 || image.Height() <= 0 || image.Width() > host::Image::kMaxSide ||
        image.Height() > host::Image::kMaxSide || image.DataSize() != expected)
        fuzz::Fail("a decoded image does not match its size");
    return 0;
}
