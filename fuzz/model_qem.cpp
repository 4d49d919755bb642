// The binary model file reader ("qem"): a raw dump of a model, read without
// parsing, so every count and index in it comes from the file.
#include "fuzz/model_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadModel("qem", data, size);
    return 0;
}
