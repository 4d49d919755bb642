// The photo decoder: the saved photo of the face brick ("custom_skin.jpeg")
// turned into an RGBA surface; a refused photo leaves the surface as it was.
#include "foundation/array.h"
#include "fuzz/support.h"
#include "graphics/surface.h"
#include "shell/capture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Nox::Array<unsigned char> jpeg;
    if (size) jpeg.Push(0, int(size));
    for (size_t i = 0; i < size; ++i) jpeg[int(i)] = data[i];
    Surface picture;
    if (!DecompressJPEG(jpeg, picture)) {
        if (picture.GetData() || picture.GetWidth()) fuzz::Fail("a refused photo changed the surface");
        return 0;
    }
    if (picture.GetWidth() <= 0 || picture.GetHeight() <= 0 ||
        picture.GetSize() < picture.GetPitch() * picture.GetHeight())
        fuzz::Fail("a decoded photo does not match its size");
    return 0;
}
