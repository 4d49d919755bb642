// The Wavefront OBJ reader, reached as the model maker reaches it: text
// without a "<" in it.
#include "fuzz/model_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadModel("obj", data, size);
    return 0;
}
