// The resource pack reader over raw bytes: header checks, the index digest
// and whatever a damaged or forged file reaches from there.
#include "fuzz/pack_support.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadPack(fuzz::WriteScratch("raw.pack", data, size));
    return 0;
}
